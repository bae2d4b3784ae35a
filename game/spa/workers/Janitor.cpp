/*
 * Sets up the janitor and shapes her queue so that one rest-place destination always comes last;
 * each new station goes in before it. When an idle janitor is told NeedsSetUp, she plays her
 * advice animation before the telegram reaches her state.
 */
#include "game/spa/workers/Janitor.h"

#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/core/ai/Telegram.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/workers/WorkerIdle.h"

namespace YOLT::Velmora {

Janitor::Janitor(SpaFloor* floor) : Identified(floor)
{
    const int height = SetUpHelperBody(kAnimation);
    // The body is offset down by the full height SetUpHelperBody returns, so height 96 gives (0,
    // 96).
    GetBody().SetPosition(TVec2(0.0f, static_cast<float>(height)));
    if (floor != nullptr)
        SetPosition(floor->GetJanitorEntryPoint());
    GetStateMachine().ChangeState(&WorkerIdle::Instance());
}

bool Janitor::HandleMessage(const Core::Telegram& telegram)
{
    // "Advice" plays only while she is idle, and the telegram is forwarded either way.
    if (telegram.msg == ToNumber(WorkerMessage::NeedsSetUp) &&
        GetStateMachine().IsInState(WorkerIdle::Instance()))
        PlayBody("Advice");
    return Identified::HandleMessage(telegram);
}

void Janitor::AddDestination(Core::Entity* target, const TVec3& position)
{
    DestinationQueue& queue = GetDestinationQueue();
    const Core::GameValue home(0);
    // With only the walk home queued, the queue and path are rebuilt as [target, home], and the
    // path to target is planned at once.
    if (queue.GetDestinationCount() == 1) {
        queue.ClearDestinations();
        queue.ClearPathPoints();
        Identified::AddDestination(target, position);
        queue.GetOrAddDestination(home, GetRestPosition());
        queue.PlanPathToFirstDestination();
        return;
    }
    // Otherwise the last destination, her walk home, is popped and re-added after target, so [A,
    // home] plus B gives [A, B, home]. An empty queue pops nothing and becomes [B, home] without
    // planning.
    if (queue.GetDestinationCount() > 1)
        queue.PopLastDestination();
    Identified::AddDestination(target, position);
    queue.GetOrAddDestination(home, GetRestPosition());
}

} // namespace YOLT::Velmora
