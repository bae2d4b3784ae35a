/*
 * Implements the post-work state, in which the station keeps its customer after work until she
 * walks out or goes. Her departure clears the customer and moves the station to WaitingSetup when
 * the kind needs set-up after work, or back to Idle otherwise. A worker who arrives meanwhile is
 * recorded and released at once.
 */
#include "game/spa/stations/states/StateStationPostWork.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"

namespace YOLT::Velmora {
namespace {

bool OnCustomerLeft(Station& station)
{
    station.SetCustomer(nullptr, false);
    // Example: the jacuzzi needs set-up and goes to WaitingSetup; the treatment chair goes back to
    // Idle.
    if (station.NeedsSetupAfterWork())
        station.GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
    else
        station.GetStateMachine().ChangeState(&StateStationIdle::Instance());
    // Both departure messages return false after the state change.
    return false;
}

} // namespace

StateStationPostWork& StateStationPostWork::Instance()
{
    static StateStationPostWork instance;
    return instance;
}

void StateStationPostWork::Enter(Station& station)
{
    station.OnPostWorkEntered();
}

void StateStationPostWork::Execute(Station& /*station*/) {}

void StateStationPostWork::Exit(Station& /*station*/) {}

bool StateStationPostWork::OnMessage(Station& station, const Core::Telegram& telegram)
{
    switch (static_cast<StationMessage>(telegram.msg)) {
    case StationMessage::CustomerWalkedOut:
        // Only a customer who walks out makes the station tell the worker she is not needed;
        // CustomerGone sends no message to the worker.
        station.SendToWorker(WorkerMessage::NotNeeded);
        return OnCustomerLeft(station);
    case StationMessage::CustomerGone:
        return OnCustomerLeft(station);
    case StationMessage::WorkerArrived:
        station.SetWorker(Station::SenderOf(telegram), true);
        // Work is over, so an arriving worker is released straight away.
        station.SendToWorker(WorkerMessage::Released);
        return true;
    case StationMessage::WorkerGone:
        station.SetWorker(nullptr, false);
        return true;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
