#pragma once

// A relaxing thought drifting from wander target to wander target while it takes input.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/BaseRelaxingThought.h"

namespace YOLT::SpaMeditation {

class RelaxingWanderingState final : public Core::State<BaseRelaxingThought>
{
public:
    static RelaxingWanderingState& Instance()
    {
        static RelaxingWanderingState instance;
        return instance;
    }

    void Enter(BaseRelaxingThought& thought) override { thought.PickWanderTarget(); }
    void Execute(BaseRelaxingThought& thought) override
    {
        if (thought.IsInputEnabled())
            thought.SteerToTarget();
    }

private:
    RelaxingWanderingState() = default;
};

} // namespace YOLT::SpaMeditation
