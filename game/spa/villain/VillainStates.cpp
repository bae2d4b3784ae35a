/*
 * Implements the villain's walking and spying states as shared singletons with no data of their
 * own. Everything that belongs to one villain lives on the Villain: his spied flag, his queue and
 * his figure. Walking moves him and reacts to his own arrival telegrams. Spying waits for its
 * animation to end, then queues node 0 and switches back to walking, whose Enter plans the new
 * path.
 */
#include "game/spa/villain/VillainStates.h"

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/nav/NavGraph.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/VillainMessages.h"
#include "game/spa/villain/Villain.h"

#include <cmath>

namespace YOLT::Velmora {
namespace {

void RemoveFromLevel(Villain& villain)
{
    // Without a host there is nothing to remove him from, so he stays.
    if (Core::EntityHost* host = villain.GetHost())
        host->RemoveEntity(&villain);
}

// Her activity's uniform draw in [0, 1); 0 without a host.
double DrawReal(const Villain& villain)
{
    Core::EntityHost* host = villain.GetHost();
    // Without a host the draw is 0, which picks Spy1.
    return host != nullptr ? host->GetRandom().NextReal() : 0.0;
}

} // namespace

VillainWalking& VillainWalking::Instance()
{
    static VillainWalking instance;
    return instance;
}

void VillainWalking::Enter(Villain& villain)
{
    // The path is planned before he faces, so its first point exists when the facing is chosen;
    // the movement clock then restarts.
    villain.GetDestinationQueue().PlanPathToFirstDestination();
    villain.FaceTowards(villain.GetDestinationQueue().GetFirstPathPoint());
    villain.ResetClock();
}

void VillainWalking::Execute(Villain& villain)
{
    villain.StepAlongPath();
}

bool VillainWalking::OnMessage(Villain& villain, const Core::Telegram& telegram)
{
    switch (static_cast<VillainMessage>(telegram.msg)) {
    case VillainMessage::DestinationReached:
        // The spied flag tells the arrivals apart: the first arrival starts spying, and any later
        // one removes him.
        if (!villain.HasSpied()) {
            villain.GetStateMachine().ChangeState(&VillainSpying::Instance());
            villain.SetSpied(true);
        } else {
            RemoveFromLevel(villain);
        }
        // Both branches fall through, so he faces the first remaining path point, or clears his
        // facing when none is left.
        [[fallthrough]];
    case VillainMessage::NextWaypoint:
        villain.FaceTowards(villain.GetDestinationQueue().GetFirstPathPoint());
        // Every message is answered false.
        return false;
    }
    return false;
}

VillainSpying& VillainSpying::Instance()
{
    static VillainSpying instance;
    return instance;
}

void VillainSpying::Enter(Villain& villain)
{
    // With r in [0, 1), trunc(r*2)+1 gives 1 below 0.5 and 2 from 0.5 up. For example, r 0.73
    // gives 2, so "Spy2" plays.
    const int spy = static_cast<int>(std::trunc(DrawReal(villain) * 2.0)) + 1;
    villain.PlayAnimation(spy == 2 ? "Spy2" : "Spy1");
}

void VillainSpying::Execute(Villain& villain)
{
    // Each update returns here until IsPlaying(0) turns false.
    if (villain.GetFigure().IsPlaying(0))
        return;
    SpaFloor* floor = SpaFloor::Of(villain);
    const Core::GraphNavigation::NavGraph* graph =
        floor != nullptr ? &floor->GetNavigationGraph() : nullptr;
    // With no floor, no graph or no node 0 there is nowhere to walk off to, so he is removed at
    // once.
    if (graph == nullptr || !graph->HasNode(0)) {
        RemoveFromLevel(villain);
        return;
    }
    // The id is a default GameValue. Since spied is already set, reaching it removes him.
    villain.AddDestination(Core::GameValue(), graph->GetNode(0).position);
    villain.GetStateMachine().ChangeState(&VillainWalking::Instance());
}

} // namespace YOLT::Velmora
