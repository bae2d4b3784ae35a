#pragma once

// A stressing thought eating (half transparent for its eating time): a prey still touching
// at the end is eaten, and a first-generation thought breeds.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/StressingThought.h"

namespace YOLT::SpaMeditation {

class StressingEatingState final : public Core::State<StressingThought>
{
public:
    static StressingEatingState& Instance()
    {
        static StressingEatingState instance;
        return instance;
    }

    void Enter(StressingThought& thought) override { thought.StartEating(); }
    void Execute(StressingThought& thought) override
    {
        if (thought.IsInputEnabled())
            thought.Eat();
    }
    void Exit(StressingThought& thought) override { thought.StopEating(); }

private:
    StressingEatingState() = default;
};

} // namespace YOLT::SpaMeditation
