/*
 * Idle behaviour for a worker, kept in one static instance that every worker shares, so all
 * per-worker data comes through the Worker argument. Entering schedules an idle animation and each
 * update may play it. Telegrams are either answered in place or move her to walking, working or
 * waiting.
 */
#include "game/spa/workers/WorkerIdle.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/rules/StationMessages.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/Worker.h"
#include "game/spa/workers/WorkerWaitingToWork.h"
#include "game/spa/workers/WorkerWalking.h"
#include "game/spa/workers/WorkerWorking.h"

namespace YOLT::Velmora {

WorkerIdle& WorkerIdle::Instance()
{
    static WorkerIdle instance;
    return instance;
}

void WorkerIdle::Enter(Worker& worker)
{
    worker.ScheduleIdleAnimation();
    worker.ShowStatic();
}

void WorkerIdle::Execute(Worker& worker)
{
    worker.PlayRandomIdle();
}

bool WorkerIdle::OnMessage(Worker& worker, const Core::Telegram& telegram)
{
    switch (static_cast<WorkerMessage>(telegram.msg)) {
    case WorkerMessage::Called:
        // A call from the station she already stands at needs no walk, so that station gets
        // WorkerArrived straight away. A call from any other sender is queued, and she switches to
        // walking only when the queueing succeeds.
        if (Station* station = worker.GetStation();
            station != nullptr && telegram.sender == station)
            worker.TellStation(worker.GetStation(), StationMessage::WorkerArrived);
        else if (worker.QueueCaller(telegram))
            worker.GetStateMachine().ChangeState(&WorkerWalking::Instance());
        return false;
    case WorkerMessage::StartWorking:
        worker.GetStateMachine().ChangeState(&WorkerWorking::Instance());
        return false;
    case WorkerMessage::Released:
        if (worker.GetDestinationQueue().GetDestinationCount() > 1)
            worker.TellStation(worker.GetStation(), StationMessage::WorkerGone);
        return true;
    case WorkerMessage::WaitForStation:
        worker.GetStateMachine().ChangeState(&WorkerWaitingToWork::Instance());
        return false;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
