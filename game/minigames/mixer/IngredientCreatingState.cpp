/*
 * Fades a new spoon in: Enter makes it transparent, marks its start time and plays the new-spoon
 * sound, and each step sets alpha from the time since.
 */
#include "game/minigames/mixer/IngredientCreatingState.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/Ingredient.h"
#include "game/minigames/mixer/MixerWorld.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

void IngredientCreatingState::Enter(Ingredient& spoon)
{
    spoon.GetSprite()->SetAlpha(0.0f);
    spoon.MarkStateStart();
    spoon.GetWorld().GetActivity().PlaySound(Ingredient::kNewSound);
}

void IngredientCreatingState::Execute(Ingredient& spoon)
{
    // Example: 250 ms after entering gives alpha 0.5; from 500 ms on it stays at 1.
    const float shown = static_cast<float>(spoon.GetStateElapsedMs()) / kFadeInMs;
    spoon.GetSprite()->SetAlpha(std::min(1.0f, shown));
}

} // namespace YOLT::MixerMinigame
