/*
 * A single shared state that holds no data about any customer: every effect goes through the
 * Customer passed in. Entry resets patience and adds the station's relaxation, Execute drains
 * patience, and OnMessage moves her to serving or walking or shows her treatment balloon.
 */
#include "game/spa/customers/states/StateCustomerAwaitingService.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerServing.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

StateCustomerAwaitingService& StateCustomerAwaitingService::Instance()
{
    // A function-local static is built on first use, and that one instance serves every customer.
    static StateCustomerAwaitingService instance;
    return instance;
}

void StateCustomerAwaitingService::Enter(Customer& customer)
{
    customer.ScheduleIdleAnimation();
    customer.ResetPatience();
    customer.ShowThoughtBalloon(false);
    customer.OnStartWaiting();
    // Without a station, no relaxation is added and no station hears of her.
    if (Station* station = customer.GetStation()) {
        customer.AddRelaxation(station->GetRelaxation());
        customer.SendToStation(station, StationMessage::CustomerArrived);
    }
}

void StateCustomerAwaitingService::Execute(Customer& customer)
{
    // At the register neither patience nor the idle animation is updated.
    if (customer.GetWantedStation() == ToNumber(StationKind::CashRegister))
        return;
    customer.UpdatePatience();
    customer.UpdateIdleAnimation();
}

void StateCustomerAwaitingService::Exit(Customer& customer)
{
    // Hides the balloon that WorkerAssigned showed, whichever message leads out of the state.
    customer.ShowTreatmentBalloon(false);
}

bool StateCustomerAwaitingService::OnMessage(Customer& customer, const Core::Telegram& telegram)
{
    switch (static_cast<CustomerMessage>(telegram.msg)) {
    case CustomerMessage::ServiceStarted:
        customer.GetStateMachine().ChangeState(&StateCustomerServing::Instance());
        break;
    case CustomerMessage::GoTo:
        // A GoTo whose sender is no station leaves her where she is. The target is set before
        // WalkTo.
        if (Station* station = Customer::GoToSender(telegram)) {
            customer.SetTargetStation(station);
            customer.WalkTo(*station);
        }
        break;
    case CustomerMessage::WorkerAssigned:
        customer.ShowTreatmentBalloon(true);
        break;
    default:
        break;
    }
    return false;
}

} // namespace YOLT::Velmora
