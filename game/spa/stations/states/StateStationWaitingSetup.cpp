/*
 * Holds a station that needs set-up until a worker comes: Enter runs the station's waiting hook
 * and drops any worker, and WorkerArrived records its sender as the worker and starts
 * StateStationSettingUp.
 */
#include "game/spa/stations/states/StateStationWaitingSetup.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/states/StateStationSettingUp.h"

namespace YOLT::Velmora {

StateStationWaitingSetup& StateStationWaitingSetup::Instance()
{
    static StateStationWaitingSetup instance;
    return instance;
}

void StateStationWaitingSetup::Enter(Station& station)
{
    station.OnWaitingSetupEnter();
    // Because the station starts with no worker, only a later WorkerArrived moves it on.
    station.SetWorker(nullptr, false);
}

void StateStationWaitingSetup::Execute(Station& /*station*/) {}

void StateStationWaitingSetup::Exit(Station& /*station*/) {}

bool StateStationWaitingSetup::OnMessage(Station& station, const Core::Telegram& telegram)
{
    switch (static_cast<StationMessage>(telegram.msg)) {
    case StationMessage::WorkerArrived:
        station.SetWorker(Station::SenderOf(telegram), true);
        station.GetStateMachine().ChangeState(&StateStationSettingUp::Instance());
        return true;
    case StationMessage::WorkerGone:
        station.SetWorker(nullptr, false);
        return true;
    case StationMessage::CustomerArrived:
        // A customer arriving here goes to the station's hook, but the message is still reported
        // as unhandled.
        station.OnCustomerArrived();
        return false;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
