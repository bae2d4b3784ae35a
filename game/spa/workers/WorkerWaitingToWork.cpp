/*
 * Waiting behaviour for a worker parked at a station, one static instance shared by all workers.
 * It does nothing per update and reacts only to telegrams, answering true to the four it knows.
 */
#include "game/spa/workers/WorkerWaitingToWork.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/rules/StationMessages.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/Worker.h"
#include "game/spa/workers/WorkerWorking.h"

namespace YOLT::Velmora {

WorkerWaitingToWork& WorkerWaitingToWork::Instance()
{
    static WorkerWaitingToWork instance;
    return instance;
}

bool WorkerWaitingToWork::OnMessage(Worker& worker, const Core::Telegram& telegram)
{
    switch (static_cast<WorkerMessage>(telegram.msg)) {
    case WorkerMessage::Called:
        // Queueing alone does not move her: the new caller stays in the queue until NotNeeded, or
        // a later WalkOnOrIdle, sends her on.
        worker.QueueCaller(telegram);
        return true;
    case WorkerMessage::StartWorking:
        worker.GetStateMachine().ChangeState(&WorkerWorking::Instance());
        return true;
    case WorkerMessage::Released:
        if (worker.GetDestinationQueue().GetDestinationCount() > 1)
            worker.TellStation(worker.GetStation(), StationMessage::WorkerGone);
        return true;
    case WorkerMessage::NotNeeded:
        worker.WalkOnOrIdle();
        return true;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
