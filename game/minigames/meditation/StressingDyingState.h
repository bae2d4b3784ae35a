#pragma once

// A caught stressing thought: hidden behind its dying effect (the wrong-thought picture),
// it leaves the play once the effect and its popup are gone.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/StressingThought.h"

namespace YOLT::SpaMeditation {

class StressingDyingState final : public Core::State<StressingThought>
{
public:
    static StressingDyingState& Instance()
    {
        static StressingDyingState instance;
        return instance;
    }

    void Enter(StressingThought& thought) override { thought.StartDying(); }
    void Execute(StressingThought& thought) override { thought.EndDyingWhenDone(); }

private:
    StressingDyingState() = default;
};

} // namespace YOLT::SpaMeditation
