/*
 * A single shared state for a customer who moves along her destination queue. Entry releases her
 * station, plans the path to her first destination and hides her live bar. Execute steps along the
 * path. Arrived, GoTo and NextWaypoint messages decide where she ends up and which way she faces,
 * and the floor is told after each arrival or reroute.
 */
#include "game/spa/customers/states/StateCustomerWalking.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/CustomerFigure.h"
#include "game/spa/customers/CustomerLiveBar.h"
#include "game/spa/customers/states/StateCustomerAwaitingService.h"
#include "game/spa/customers/states/StateCustomerDestroyed.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {
namespace {

bool IsRegisterPlace(const Station* station)
{
    // Both the register and its queue slots count as places to pay.
    return station != nullptr && (station->GetKind() == StationKind::CashRegister ||
                                  station->GetKind() == StationKind::CashRegisterSlot);
}

void NotifyMoved(Customer& customer)
{
    // Without a floor the move goes unreported.
    if (SpaFloor* level = SpaFloor::Of(customer))
        level->NotifyCustomerMoved(customer);
}

} // namespace

StateCustomerWalking& StateCustomerWalking::Instance()
{
    static StateCustomerWalking instance;
    return instance;
}

void StateCustomerWalking::Enter(Customer& customer)
{
    DestinationQueue& queue = customer.GetDestinationQueue();
    // With no destination queued she still loses her station, but the station is not told she
    // left.
    if (customer.GetStation() != nullptr && queue.GetDestinationCount() > 0)
        customer.SendToStation(customer.GetStation(), StationMessage::CustomerGone);
    customer.SetStation(nullptr);
    queue.PlanPathToFirstDestination();
    customer.SetFacing(-1);
    // Faces the first point of the path just planned.
    customer.FaceTowards(queue.GetFirstPathPoint());
    customer.GetLiveBar().SetVisible(false);
    customer.OnStopWaiting();
    customer.UpdateMoodAnimation(false);
    customer.ResetClock();
    customer.GetFigure().ShowShadow(true);
}

void StateCustomerWalking::Execute(Customer& customer)
{
    customer.StepAlongPath();
    // While she walks to a place to pay with her head visible, the mood animation is refreshed on
    // each step with false, as in Enter.
    if (customer.GetFigure().IsHeadVisible() && IsRegisterPlace(customer.GetTargetStation()))
        customer.UpdateMoodAnimation(false);
}

void StateCustomerWalking::Exit(Customer& customer)
{
    customer.GetFigure().ShowShadow(false);
    customer.UpdateMoodAnimation(true);
}

bool StateCustomerWalking::OnMessage(Customer& customer, const Core::Telegram& telegram)
{
    switch (static_cast<CustomerMessage>(telegram.msg)) {
    case CustomerMessage::Arrived:
        return OnArrived(customer, telegram);
    case CustomerMessage::GoTo:
        return OnRerouted(customer, telegram);
    case CustomerMessage::NextWaypoint:
        // Only turns her; false leaves the waypoint unhandled.
        customer.FaceTowards(telegram.extraInfo.GetPoint());
        return false;
    default:
        return false;
    }
}

bool StateCustomerWalking::OnArrived(Customer& customer, const Core::Telegram& telegram)
{
    Station* station = telegram.extraInfo.GetObject<Station>();
    // An arrival that carries no station object ends her visit.
    if (station == nullptr) {
        customer.GetStateMachine().ChangeState(&StateCustomerDestroyed::Instance());
        return true;
    }
    customer.SetStation(station);
    customer.SetPosition(station->GetCustomerSpot());
    // The station she reserved is now her station, so the target is cleared.
    customer.SetTargetStation(nullptr);
    customer.SitDown();
    // At any station but a chair she goes on to await service. ChangeState comes before
    // NotifyMoved, so the floor already sees her new state.
    if (customer.GetWantedStation() != ToNumber(StationKind::WaitingChair)) {
        customer.GetStateMachine().ChangeState(&StateCustomerAwaitingService::Instance());
        NotifyMoved(customer);
        return true;
    }
    customer.GetStateMachine().ChangeState(&StateCustomerWaiting::Instance());
    NotifyMoved(customer);
    // Only at a chair is the live bar shown again and her z set just above the chair's.
    customer.GetLiveBar().SetVisible(true);
    customer.SetZLayer(station->GetZOrder() + 1);
    return true;
}

bool StateCustomerWalking::OnRerouted(Customer& customer, const Core::Telegram& telegram)
{
    Station* station = Customer::GoToSender(telegram);
    if (station == nullptr)
        return false;
    DestinationQueue& queue = customer.GetDestinationQueue();
    // Old destinations and path points are dropped before WalkTo adds the new one.
    queue.ClearDestinations();
    queue.ClearPathPoints();
    if (customer.GetTargetStation() != nullptr)
        customer.SendToStation(customer.GetTargetStation(), StationMessage::CustomerGone);
    customer.SetTargetStation(station);
    customer.WalkTo(*station);
    NotifyMoved(customer);
    return true;
}

} // namespace YOLT::Velmora
