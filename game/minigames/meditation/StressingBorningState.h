#pragma once

// A stressing thought being born: it takes its birth place (inside the play area or on
// an edge, ThoughtBirthArea) on entering and wanders from its first update on.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/StressingThought.h"
#include "game/minigames/meditation/StressingWanderingState.h"

namespace YOLT::SpaMeditation {

class StressingBorningState final : public Core::State<StressingThought>
{
public:
    static StressingBorningState& Instance()
    {
        static StressingBorningState instance;
        return instance;
    }

    void Enter(StressingThought& thought) override { thought.PlaceAtBirth(); }
    void Execute(StressingThought& thought) override
    {
        thought.GetStateMachine().ChangeState(&StressingWanderingState::Instance());
    }

private:
    StressingBorningState() = default;
};

} // namespace YOLT::SpaMeditation
