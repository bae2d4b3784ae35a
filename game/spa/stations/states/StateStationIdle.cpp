/*
 * Implements the Idle state of the station state machine as a message handler. Arrival,
 * reservation, departure and supply messages update the station's worker and customer, and the
 * helpers decide whether to move to Working. When a worker and a customer are both there, the
 * start check runs. It either starts work or, for kinds that need a supply, lights the treatment
 * bin and waits for SupplyDelivered. Each helper's boolean is what OnMessage returns.
 */
#include "game/spa/stations/states/StateStationIdle.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationWorking.h"
#include "game/spa/treatments/TreatmentBin.h"

namespace YOLT::Velmora {
namespace {

// The day's treatment bin glows while a table waits for a jar.
void SetBinGlowing(const Station& station, bool glowing)
{
    // With no floor or no bin this does nothing.
    SpaFloor* floor = SpaFloor::Of(station);
    TreatmentBin* bin = floor != nullptr ? floor->GetTreatmentBin() : nullptr;
    if (bin == nullptr)
        return;
    if (glowing)
        bin->Glow();
    else
        bin->StopGlowing();
}

bool CustomerReady(const Station& station, bool needArrived)
{
    Core::Entity* customer = station.GetCustomer();
    // Example: a reserved customer still walking fails when needArrived is true, but passes when
    // it is false, as the supply check uses it.
    return customer != nullptr && (!needArrived || station.HasCustomerArrived()) &&
           CanBeServed(*customer);
}

// Worker and customer are both there.
bool StartCheck(Station& station)
{
    // Both messages go out before the supply test, so worker and customer are told even when the
    // station then waits for a jar.
    station.SendToWorker(WorkerMessage::WaitForStation);
    station.SendToCustomer(CustomerMessage::WorkerAssigned);
    if (station.NeedsSupplyItem()) {
        RaiseReminderEvent(ReminderEvent::StationNeedsSupply, station);
        SetBinGlowing(station, true);
        // Returns false while waiting for the supply; the station stays Idle.
        return false;
    }
    station.GetStateMachine().ChangeState(&StateStationWorking::Instance());
    return true;
}

bool OnWorkerArrived(Station& station, Core::Entity* worker)
{
    // The kind's hook runs before the worker is recorded as arrived.
    station.OnWorkerArrived();
    station.SetWorker(worker, true);
    if (station.ServesCustomer()) {
        // Customer-serving kinds start only with an arrived customer who can be served; otherwise
        // the worker is released and the message counts as handled.
        if (CustomerReady(station, true))
            return StartCheck(station);
        station.SendToWorker(WorkerMessage::Released);
        return true;
    }
    // Kinds that serve no customer start on the worker alone only when StartsWithWorkerOnly allows
    // it.
    if (!station.StartsWithWorkerOnly())
        return false;
    station.GetStateMachine().ChangeState(&StateStationWorking::Instance());
    return true;
}

bool OnCustomerArrived(Station& station, Core::Entity* customer)
{
    station.OnCustomerArrived();
    station.SetCustomer(customer, true);
    if (station.IsWorkerOperated()) {
        // Worker-operated kinds need a worker who has arrived; while she is on the way the station
        // stays Idle until her arrival runs the check.
        if (station.GetWorker() != nullptr && station.HasWorkerArrived())
            return StartCheck(station);
        return false;
    }
    // Other kinds start at once unless StartsWithoutWorker is false, as it is for the waiting
    // chair and the rest room.
    if (!station.StartsWithoutWorker())
        return false;
    station.GetStateMachine().ChangeState(&StateStationWorking::Instance());
    return true;
}

bool OnSupplyDelivered(Station& station, Core::Entity* item)
{
    // Every condition must hold. The customer only needs to be reserved and servable here, not
    // arrived.
    if (!station.NeedsSupplyItem() || !station.HasSupplyItem() || station.GetWorker() == nullptr ||
        !CustomerReady(station, false))
        return false;
    // The item is recorded before Working is entered, so work, and the table's particle tint, can
    // read it.
    station.SetSupplyItem(item);
    station.GetStateMachine().ChangeState(&StateStationWorking::Instance());
    RaiseReminderEvent(ReminderEvent::SupplyWaitEnds, station);
    return true;
}

} // namespace

StateStationIdle& StateStationIdle::Instance()
{
    // One shared instance serves every station, so the state holds no per-station data.
    static StateStationIdle instance;
    return instance;
}

void StateStationIdle::Enter(Station& station)
{
    station.OnIdleEntered();
}

void StateStationIdle::Execute(Station& /*station*/) {}

void StateStationIdle::Exit(Station& /*station*/) {}

bool StateStationIdle::OnMessage(Station& station, const Core::Telegram& telegram)
{
    // The sender is taken as the worker, the customer or the item, depending on the message.
    Core::Entity* sender = Station::SenderOf(telegram);
    switch (static_cast<StationMessage>(telegram.msg)) {
    case StationMessage::WorkerArrived:
        return OnWorkerArrived(station, sender);
    case StationMessage::WorkerGone:
        station.SetWorker(nullptr, false);
        return true;
    case StationMessage::CustomerArrived:
        return OnCustomerArrived(station, sender);
    case StationMessage::CustomerReserved:
        station.SetCustomer(sender, false);
        return true;
    case StationMessage::SupplyDelivered:
        return OnSupplyDelivered(station, sender);
    case StationMessage::CustomerWalkedOut:
        // For the treatment table the supply reminder ends, and the bin is told to stop glowing
        // only when a worker is set.
        if (station.GetKind() == StationKind::TreatmentTable) {
            RaiseReminderEvent(ReminderEvent::SupplyWaitEnds, station);
            if (station.GetWorker() != nullptr)
                SetBinGlowing(station, false);
        }
        // The worker is told she is not needed before the customer is cleared.
        station.SendToWorker(WorkerMessage::NotNeeded);
        station.SetCustomer(nullptr, false);
        return true;
    case StationMessage::CustomerGone:
        station.SetCustomer(nullptr, false);
        return true;
    // Any other message is reported as not handled.
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
