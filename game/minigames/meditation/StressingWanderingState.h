/*
 * A singleton state for a stressing thought's state machine. On entry the thought picks a wander
 * target; on each turn with input enabled it steers toward that target and switches to the chasing
 * state once FindPrey returns a thought.
 */
#pragma once

// A stressing thought drifting about, looking for a relaxing thought within its vision.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/StressingChasingState.h"
#include "game/minigames/meditation/StressingThought.h"

namespace YOLT::SpaMeditation {

class StressingWanderingState final : public Core::State<StressingThought>
{
public:
    // One shared instance serves every thought, so any per-thought data stays in the thought
    // itself.
    static StressingWanderingState& Instance()
    {
        static StressingWanderingState instance;
        return instance;
    }

    void Enter(StressingThought& thought) override { thought.PickWanderTarget(); }
    void Execute(StressingThought& thought) override
    {
        // With input off, the thought neither moves nor looks for prey.
        if (!thought.IsInputEnabled())
            return;
        thought.SteerToTarget();
        if (thought.FindPrey() != nullptr)
            thought.GetStateMachine().ChangeState(&StressingChasingState::Instance());
    }

private:
    StressingWanderingState() = default;
};

} // namespace YOLT::SpaMeditation
