/*
 * Drives a station through its set-up cycle as a shared singleton state: Enter starts the timed
 * set-up and tells the worker to work or releases her, Execute advances it each update,
 * CycleFinished sends the station to idle, and Exit tells the worker she is done and stops the
 * set-up.
 */
#include "game/spa/stations/states/StateStationSettingUp.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StateStationSettingUp& StateStationSettingUp::Instance()
{
    static StateStationSettingUp instance;
    return instance;
}

void StateStationSettingUp::Enter(Station& station)
{
    // OnSetupBegins picks between the two messages, and it runs before StartSetup.
    station.SendToWorker(station.OnSetupBegins() ? WorkerMessage::StartWorking
                                                 : WorkerMessage::Released);
    station.StartSetup(station.GetSetupTime());
    station.OnSetupStarted();
}

void StateStationSettingUp::Execute(Station& station)
{
    station.UpdateProgress();
}

void StateStationSettingUp::Exit(Station& station)
{
    station.SendToWorker(WorkerMessage::WorkDone);
    station.StopSetup();
}

bool StateStationSettingUp::OnMessage(Station& station, const Core::Telegram& telegram)
{
    switch (static_cast<StationMessage>(telegram.msg)) {
    case StationMessage::CycleFinished:
        station.GetStateMachine().ChangeState(&StateStationIdle::Instance());
        return true;
    case StationMessage::WorkerGone:
        // The set-up keeps running without a worker.
        station.SetWorker(nullptr, false);
        return true;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
