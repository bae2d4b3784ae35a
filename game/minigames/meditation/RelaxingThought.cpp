/*
 * Adds the relaxing thought's costs on top of the base click handling.
 */
#include "game/minigames/meditation/RelaxingThought.h"

#include "game/minigames/meditation/MeditatingJade.h"
#include "game/minigames/meditation/MeditationWorld.h"

namespace YOLT::SpaMeditation {

bool RelaxingThought::OnMouseDown(const TVec2& point)
{
    // A press the base handler rejects costs nothing.
    if (!BaseRelaxingThought::OnMouseDown(point))
        return false;
    if (MeditatingJade* jade = mWorld.GetJade()) {
        jade->OnRelaxingClicked();
        jade->Fall(GetParams().fallDistance);
    }
    mWorld.AddRelaxation(-GetParams().penalty);
    // Read after the base handler has run, so only the press that left no toughness counts as
    // destroyed.
    if (GetToughnessLeft() == 0)
        mWorld.CountRelaxingDestroyed();
    return true;
}

} // namespace YOLT::SpaMeditation
