#pragma once

// The relaxing thought the spawner makes: every hit on it costs the player its penalty
// of relaxation and drops the heroine by its fall distance (she looks hurt); the
// destroying hit counts in the activity's relaxing thoughts destroyed. Main thread only.

#include "game/minigames/meditation/BaseRelaxingThought.h"

namespace YOLT::SpaMeditation {

class RelaxingThought : public BaseRelaxingThought
{
public:
    using BaseRelaxingThought::BaseRelaxingThought;

    bool OnMouseDown(const TVec2& point) override;
};

} // namespace YOLT::SpaMeditation
