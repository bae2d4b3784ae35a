/*
 * A single shared state for a customer between services. Entry resets patience, advances her plan
 * and shows what she wants next. Execute either sends a register-bound customer from the changing
 * room out to the register or drains her patience. Leaving moves her onto the station's customer
 * spot and takes back the relaxation that the awaiting state's entry adds again.
 */
#include "game/spa/customers/states/StateCustomerWaiting.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerAwaitingService.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

StateCustomerWaiting& StateCustomerWaiting::Instance()
{
    static StateCustomerWaiting instance;
    return instance;
}

void StateCustomerWaiting::Enter(Customer& customer)
{
    customer.ScheduleIdleAnimation();
    customer.ResetPatience();
    customer.AdvanceServicePlan();
    customer.ShowThoughtBalloon(true);
    // Exit clears the draggable flag in every case.
    if (!customer.IsGoingToRegister())
        customer.SetDraggable(true);
    customer.OnStartWaiting();
    customer.UpdateMoodAnimation(true);
}

void StateCustomerWaiting::Execute(Customer& customer)
{
    if (customer.IsGoingToRegister()) {
        // If she is bound for the register but not at the changing room out, she only waits, with
        // no patience drain or idle update.
        if (customer.GetStationKind() == ToNumber(StationKind::ChangingRoomOut))
            GoToRegister(customer);
        return;
    }
    if (customer.GetWantedStation() == ToNumber(StationKind::CashRegister))
        return;
    customer.UpdatePatience();
    customer.UpdateIdleAnimation();
}

void StateCustomerWaiting::GoToRegister(Customer& customer)
{
    SpaFloor* level = SpaFloor::Of(customer);
    Station* cashRegister = level != nullptr
                                ? level->FindAvailableStation(ToNumber(StationKind::CashRegister))
                                : nullptr;
    // With no free register, or when she already stands at it, nothing happens and the next
    // Execute tries again.
    if (cashRegister == nullptr || cashRegister == customer.GetStation())
        return;
    Station* place = cashRegister->FindQueuePlace();
    // The target is set even to null, which clears any earlier one. While no place opens,
    // NoPlaceToPay is raised on every Execute.
    customer.SetTargetStation(place);
    if (place == nullptr) {
        customer.RaiseReminderEvent(ReminderEvent::NoPlaceToPay);
        return;
    }
    customer.WalkTo(*place);
    customer.UpdateMoodAnimation(false);
    customer.RaiseReminderEvent(ReminderEvent::WalkingToPay);
}

void StateCustomerWaiting::Exit(Customer& customer)
{
    if (Station* station = customer.GetStation()) {
        customer.SetPosition(station->GetCustomerSpot());
        // This gives her a higher z than the station; a walking arrival at a chair uses +1
        // instead.
        customer.SetZLayer(station->GetZOrder() + 10);
        customer.AddRelaxation(-station->GetRelaxation());
    }
    customer.ShowThoughtBalloon(false);
    customer.SetDraggable(false);
}

bool StateCustomerWaiting::OnMessage(Customer& customer, const Core::Telegram& telegram)
{
    switch (static_cast<CustomerMessage>(telegram.msg)) {
    case CustomerMessage::Arrived:
        customer.GetStateMachine().ChangeState(&StateCustomerAwaitingService::Instance());
        return true;
    case CustomerMessage::GoTo: {
        Station* station = Customer::GoToSender(telegram);
        // A GoTo from a non-station stays unhandled. Unlike the awaiting state, no target station
        // is set here.
        if (station == nullptr)
            return false;
        customer.WalkTo(*station);
        customer.UpdateMoodAnimation(false);
        return true;
    }
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
