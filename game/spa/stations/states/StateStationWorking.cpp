/*
 * Runs a station's work cycle as a shared singleton state. Enter applies and uses up the supply
 * item for a present customer, starts the timed cycle and tells the worker whether to stay.
 * Execute advances the cycle, and CycleFinished picks the next state. Exit raises the cycle-end
 * tutorial event and notifies the customer and the worker. Arrivals and departures during the
 * cycle update the station's worker and customer but never end the cycle.
 */
#include "game/spa/stations/states/StateStationWorking.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/rules/CustomerMessages.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationPostWork.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/treatments/Treatment.h"

#include <optional>

namespace YOLT::Velmora {
namespace {

// The tutorial event at the end of every work cycle of a kind, if any.
std::optional<TutorialEvent> CycleEndTutorialEvent(StationKind kind)
{
    // Stations of other kinds raise nothing at cycle end.
    switch (kind) {
    case StationKind::MassageTable:
        return TutorialEvent::MassageDone;
    case StationKind::TreatmentTable:
        return TutorialEvent::TreatmentDone;
    case StationKind::CashRegister:
        return TutorialEvent::PaymentDone;
    default:
        return std::nullopt;
    }
}

} // namespace

StateStationWorking& StateStationWorking::Instance()
{
    static StateStationWorking instance;
    return instance;
}

void StateStationWorking::Enter(Station& station)
{
    // Without a customer, no supply item is applied and no customer gets a message.
    if (Core::Entity* customer = station.GetCustomer()) {
        // The treatment is applied (it tells the customer itself) and used up.
        if (station.NeedsSupplyItem()) {
            if (Core::Entity* item = station.GetSupplyItem())
                item->Send(customer, ToNumber(CustomerMessage::TreatmentApplied));
            // The supply item is used up only when it is a Treatment, and Consume itself ignores
            // plain jars.
            if (auto* jar = Core::KindCast<Treatment>(station.GetSupplyItem()))
                jar->Consume();
        }
        station.SendToCustomer(CustomerMessage::ServiceStarted);
    }
    // The worker stays only when both conditions hold, so a station that is not worker-operated
    // always releases her.
    const bool keeps = station.IsWorkerOperated() && station.KeepsWorker();
    station.SendToWorker(keeps ? WorkerMessage::StartWorking : WorkerMessage::Released);
    station.StartWorking(station.GetWorkingTime());
    station.OnWorkStarted();
}

void StateStationWorking::Execute(Station& station)
{
    station.UpdateProgress();
}

void StateStationWorking::Exit(Station& station)
{
    if (const std::optional<TutorialEvent> event = CycleEndTutorialEvent(station.GetKind()))
        RaiseTutorialEvent(*event, station);
    station.SendToCustomer(CustomerMessage::ServiceDone);
    // A queued customer keeps the worker waiting at this station instead of finishing.
    station.SendToWorker(station.HasQueuedCustomer() ? WorkerMessage::WaitForStation
                                                     : WorkerMessage::WorkDone);
    station.StopWorking();
}

bool StateStationWorking::OnMessage(Station& station, const Core::Telegram& telegram)
{
    Core::Entity* sender = Station::SenderOf(telegram);
    switch (static_cast<StationMessage>(telegram.msg)) {
    // Post-work wins over set-up, and set-up wins over idle: a station with post-work and a set-up
    // need goes to StateStationPostWork.
    case StationMessage::CycleFinished:
        if (station.HasPostWork())
            station.GetStateMachine().ChangeState(&StateStationPostWork::Instance());
        else if (station.NeedsSetupAfterWork())
            station.GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
        else
            station.GetStateMachine().ChangeState(&StateStationIdle::Instance());
        return true;
    case StationMessage::WorkerArrived:
        // A worker who arrives during the cycle is recorded as the station's worker and released
        // at once.
        station.SetWorker(sender, true);
        station.SendToWorker(WorkerMessage::Released);
        return true;
    case StationMessage::WorkerGone:
        station.SetWorker(nullptr, false);
        return true;
    case StationMessage::CustomerArrived:
        station.SetCustomer(sender, true);
        return true;
    case StationMessage::CustomerReserved:
        // A reservation records the customer with the flag false, and an arrival records her with
        // it true.
        station.SetCustomer(sender, false);
        return true;
    case StationMessage::CustomerWalkedOut:
        // The worker is told she is not needed before the customer is cleared. The cycle keeps
        // running, and the message is reported as unhandled.
        station.SendToWorker(WorkerMessage::NotNeeded);
        station.SetCustomer(nullptr, false);
        return false;
    case StationMessage::CustomerGone:
        station.SetCustomer(nullptr, false);
        return false;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
