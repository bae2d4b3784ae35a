/*
 * Working behaviour for a worker, one static instance shared by all workers; the working animation
 * is switched on at Enter and off at Exit.
 */
#include "game/spa/workers/WorkerWorking.h"

#include "game/core/ai/Telegram.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/Worker.h"

namespace YOLT::Velmora {

WorkerWorking& WorkerWorking::Instance()
{
    static WorkerWorking instance;
    return instance;
}

void WorkerWorking::Enter(Worker& worker)
{
    worker.SetWorkingAnimation(true);
}

void WorkerWorking::Exit(Worker& worker)
{
    worker.SetWorkingAnimation(false);
}

bool WorkerWorking::OnMessage(Worker& worker, const Core::Telegram& telegram)
{
    switch (static_cast<WorkerMessage>(telegram.msg)) {
    case WorkerMessage::Called:
        worker.QueueCaller(telegram);
        return false;
    case WorkerMessage::WorkDone:
        // The animation is stopped here, before WalkOnOrIdle picks her next state.
        worker.SetWorkingAnimation(false);
        worker.WalkOnOrIdle();
        return true;
    default:
        return false;
    }
}

} // namespace YOLT::Velmora
