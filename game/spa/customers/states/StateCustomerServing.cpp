/*
 * A single shared state for a customer under service. Entry resets patience and starts the service
 * pose. Only ServiceDone is handled: OnServiceDone pays the station's price, ends the pose and
 * picks the next state by station kind. Each ChangeState leaves through Exit, which adds the
 * station's patience increment to her hearts.
 */
#include "game/spa/customers/states/StateCustomerServing.h"

#include "engine/sound/TSound.h"
#include "game/core/ai/Telegram.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/kinds/StationCashRegister.h"

namespace YOLT::Velmora {

StateCustomerServing& StateCustomerServing::Instance()
{
    static StateCustomerServing instance;
    return instance;
}

void StateCustomerServing::Enter(Customer& customer)
{
    customer.ResetPatience();
    customer.ShowMoneyText();
    customer.OnStopWaiting();
    customer.StartServicePose();
}

void StateCustomerServing::Exit(Customer& customer)
{
    if (Station* station = customer.GetStation())
        customer.AddHearts(station->GetPatienceIncrement());
}

bool StateCustomerServing::OnMessage(Customer& customer, const Core::Telegram& telegram)
{
    // Only ServiceDone counts as handled; every other message answers false.
    if (static_cast<CustomerMessage>(telegram.msg) != CustomerMessage::ServiceDone)
        return false;
    OnServiceDone(customer);
    return true;
}

void StateCustomerServing::OnServiceDone(Customer& customer)
{
    SpaFloor* level = SpaFloor::Of(customer);
    // The flag is cleared after the hum, so a later service hums only if a liked treatment is
    // given again.
    if (customer.WasLikedTreatmentGiven()) {
        customer.PlaySound(customer.GetHumSound());
        customer.SetLikedTreatmentGiven(false);
    }
    Station* station = customer.GetStation();
    // Without a station she pays 0.
    customer.AddPayment(station != nullptr ? station->GetPrice() : 0.0f);
    customer.EndServicePose();
    Core::StateMachine<Customer>& machine = customer.GetStateMachine();
    const int32_t kind = customer.GetStationKind();
    // Waiting's entry advances the plan once more, so here the plan moves two steps.
    if (kind == ToNumber(StationKind::ChangingRoomOut)) {
        customer.PlanToRegister();
        customer.AdvanceServicePlan();
        machine.ChangeState(&StateCustomerWaiting::Instance());
        // When no register is free, the first register checks its queue again. If no register
        // exists, or the cast gives null, nothing happens.
        if (level != nullptr &&
            level->FindAvailableStation(ToNumber(StationKind::CashRegister)) == nullptr) {
            StationCashRegister* cashRegister = Core::KindCast<StationCashRegister>(
                level->FindFirstStation(ToNumber(StationKind::CashRegister)));
            if (cashRegister != nullptr)
                cashRegister->CheckQueue();
        }
        return;
    }
    if (kind == ToNumber(StationKind::CashRegister)) {
        customer.PayBill();
        customer.SetTargetStation(nullptr);
        // Any entry node: the draw of the next arrival's door is not hers to move on.
        // Without a node to walk to, the draw below logs why and gives its stand-in place.
        const int32_t exit = level != nullptr ? level->GetRandomEntryNode() : -1;
        // The short circuit keeps level non-null here, since exit is non-negative only when a
        // level gave it. A node the graph lacks falls through to the random entry position. Either
        // way destination 0 is set before walking starts.
        if (exit >= 0 && level->GetNavigationGraph().HasNode(exit))
            customer.GetDestinationQueue().GetOrAddDestination(
                Core::GameValue(0), level->GetNavigationGraph().GetNode(exit).position);
        else if (level != nullptr)
            customer.GetDestinationQueue().GetOrAddDestination(Core::GameValue(0),
                                                               level->GetRandomEntryPosition());
        machine.ChangeState(&StateCustomerWalking::Instance());
        return;
    }
    // For every other kind she waits for her next service at the same station.
    machine.ChangeState(&StateCustomerWaiting::Instance());
}

} // namespace YOLT::Velmora
