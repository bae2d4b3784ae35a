#pragma once

// A stressing thought after its prey; it eats when they touch, and having lost its prey
// it waits its waiting time, then wanders again.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/StressingThought.h"

namespace YOLT::SpaMeditation {

class StressingChasingState final : public Core::State<StressingThought>
{
public:
    static StressingChasingState& Instance()
    {
        static StressingChasingState instance;
        return instance;
    }

    void Execute(StressingThought& thought) override
    {
        if (thought.IsInputEnabled())
            thought.Chase();
    }

private:
    StressingChasingState() = default;
};

} // namespace YOLT::SpaMeditation
