#pragma once

// A relaxing thought being born: it takes its birth place on entering and wanders from
// its first update on.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/BaseRelaxingThought.h"
#include "game/minigames/meditation/RelaxingWanderingState.h"

namespace YOLT::SpaMeditation {

class RelaxingBorningState final : public Core::State<BaseRelaxingThought>
{
public:
    static RelaxingBorningState& Instance()
    {
        static RelaxingBorningState instance;
        return instance;
    }

    void Enter(BaseRelaxingThought& thought) override { thought.PlaceAtBirth(); }
    void Execute(BaseRelaxingThought& thought) override
    {
        thought.GetStateMachine().ChangeState(&RelaxingWanderingState::Instance());
    }

private:
    RelaxingBorningState() = default;
};

} // namespace YOLT::SpaMeditation
