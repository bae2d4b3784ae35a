/*
 * Runs the fade of a used spoon: Enter locks it and marks the start, and each Execute sets its
 * alpha from the time since then until it removes the spoon.
 */
#include "game/minigames/mixer/IngredientDyingState.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/Ingredient.h"
#include "game/minigames/mixer/MixerWorld.h"

namespace YOLT::MixerMinigame {

void IngredientDyingState::Enter(Ingredient& spoon)
{
    spoon.SetInputEnabled(false);
    spoon.SetDraggable(false);
    spoon.MarkStateStart();
}

void IngredientDyingState::Execute(Ingredient& spoon)
{
    const uint32_t elapsed = spoon.GetStateElapsedMs();
    if (elapsed < kFadeOutMs) {
        // At 250 ms the alpha is 0.75.
        spoon.GetSprite()->SetAlpha(1.0f - static_cast<float>(elapsed) / kFadeOutMs);
        return;
    }
    spoon.GetSprite()->SetAlpha(0.0f);
    spoon.GetWorld().GetActivity().RemoveEntity(&spoon);
}

} // namespace YOLT::MixerMinigame
