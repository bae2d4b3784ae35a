#pragma once

// A relaxing thought whose age is up: no longer clickable, it plays "Die" for its dying
// time and then leaves the play.

#include "game/core/ai/State.h"
#include "game/minigames/meditation/BaseRelaxingThought.h"

namespace YOLT::SpaMeditation {

class RelaxingDyingOldAgeState final : public Core::State<BaseRelaxingThought>
{
public:
    static RelaxingDyingOldAgeState& Instance()
    {
        static RelaxingDyingOldAgeState instance;
        return instance;
    }

    void Enter(BaseRelaxingThought& thought) override { thought.StartOldAge(); }
    void Execute(BaseRelaxingThought& thought) override { thought.EndOldAgeWhenDue(); }

private:
    RelaxingDyingOldAgeState() = default;
};

} // namespace YOLT::SpaMeditation
