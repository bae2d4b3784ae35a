#pragma once

// A spoon just handed out: it enters transparent ("mixing_new_ingredient.ogg" plays) and
// its alpha rises to 1 over kFadeInMs of the activity's time, counted from its own start.
// The spoon stays here, fully shown, until it is used up. A data-free singleton.

#include "game/core/ai/State.h"

#include <cstdint>

namespace YOLT::MixerMinigame {

class Ingredient;

class IngredientCreatingState final : public Core::State<Ingredient>
{
public:
    static constexpr uint32_t kFadeInMs = 500;

    static IngredientCreatingState& Instance()
    {
        static IngredientCreatingState instance;
        return instance;
    }
    void Enter(Ingredient& spoon) override;
    void Execute(Ingredient& spoon) override;

private:
    IngredientCreatingState() = default;
};

} // namespace YOLT::MixerMinigame
