#pragma once

// A relaxing thought destroyed by clicks or eaten: hidden behind its dying effect, it
// leaves the play once the effect is done.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/BaseRelaxingThought.h"

namespace YOLT::SpaMeditation {

class RelaxingDyingState final : public Core::State<BaseRelaxingThought>
{
public:
    static RelaxingDyingState& Instance()
    {
        static RelaxingDyingState instance;
        return instance;
    }

    void Enter(BaseRelaxingThought& thought) override { thought.StartDying(); }
    void Execute(BaseRelaxingThought& thought) override { thought.EndDyingWhenDone(); }

private:
    RelaxingDyingState() = default;
};

} // namespace YOLT::SpaMeditation
