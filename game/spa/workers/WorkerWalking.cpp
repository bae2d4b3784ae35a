/*
 * Walking behaviour for a worker, one static instance shared by all workers. Enter prepares a walk
 * to the first queued destination and Execute advances it each frame. OnMessage answers the
 * telegrams sent by her own movement callbacks and by the stations, switching her to working,
 * waiting or idle.
 */
#include "game/spa/workers/WorkerWalking.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/rules/StationMessages.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/Worker.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWaitingToWork.h"
#include "game/spa/workers/WorkerWorking.h"

namespace YOLT::Velmora {

WorkerWalking& WorkerWalking::Instance()
{
    static WorkerWalking instance;
    return instance;
}

void WorkerWalking::Enter(Worker& worker)
{
    DestinationQueue& queue = worker.GetDestinationQueue();
    // The id is taken before the path is planned, so GetTargetId keeps the id this walk started
    // toward; with an empty queue the old id stays.
    if (const Destination* first = queue.GetFirstDestination())
        worker.SetTargetId(first->id);
    // The station is told before it is cleared because TellStation needs the pointer. Clearing it
    // lets a later DestinationReached at that same station count as a new arrival.
    if (Station* station = worker.GetStation()) {
        worker.TellStation(station, StationMessage::WorkerGone);
        worker.SetStation(nullptr);
    }
    queue.PlanPathToFirstDestination();
    worker.FaceTowards(queue.GetFirstPathPoint());
    worker.ResetClock();
}

void WorkerWalking::Execute(Worker& worker)
{
    const DestinationQueue& queue = worker.GetDestinationQueue();
    // With zero path points but one destination she still steps: StepAlongPath then reaches that
    // destination in place instead of moving.
    if (queue.GetPathPointCount() > 0 || queue.GetDestinationCount() > 0)
        worker.StepAlongPath();
    else
        worker.GetStateMachine().ChangeState(&WorkerIdle::Instance());
}

bool WorkerWalking::OnMessage(Worker& worker, const Core::Telegram& telegram)
{
    DestinationQueue& queue = worker.GetDestinationQueue();
    switch (static_cast<WorkerMessage>(telegram.msg)) {
    case WorkerMessage::Called:
        worker.QueueCaller(telegram);
        return true;
    case WorkerMessage::DestinationReached: {
        worker.FaceTowards(queue.GetFirstPathPoint());
        Station* station = telegram.extraInfo.GetObject<Station>();
        // Reaching the station she already holds sends no second WorkerArrived, and a null station
        // leaves hers unchanged.
        if (station != nullptr && station != worker.GetStation()) {
            worker.SetStation(station);
            worker.TellStation(station, StationMessage::WorkerArrived);
        }
        return true;
    }
    case WorkerMessage::StartWorking:
        worker.GetStateMachine().ChangeState(&WorkerWorking::Instance());
        return true;
    case WorkerMessage::Released:
        if (queue.GetDestinationCount() > 1) {
            worker.FaceTowards(queue.GetFirstPathPoint());
            worker.TellStation(worker.GetStation(), StationMessage::WorkerGone);
        } else {
            worker.GetStateMachine().ChangeState(&WorkerIdle::Instance());
        }
        return true;
    case WorkerMessage::WaitForStation:
        worker.GetStateMachine().ChangeState(&WorkerWaitingToWork::Instance());
        return true;
    case WorkerMessage::NextPathPoint:
        worker.FaceTowards(telegram.extraInfo.GetPoint());
        return false;
    case WorkerMessage::PathStarted:
        worker.FaceTowards(queue.GetFirstPathPoint());
        return true;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
