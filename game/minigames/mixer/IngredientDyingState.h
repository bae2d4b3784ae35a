#pragma once

// A spoon used up: it takes no more input and its alpha falls from 1 to 0 over
// kFadeOutMs of the activity's time, counted from its own start; then it leaves the
// activity. A data-free singleton.

#include "game/core/ai/State.h"

#include <cstdint>

namespace YOLT::MixerMinigame {

class Ingredient;

class IngredientDyingState final : public Core::State<Ingredient>
{
public:
    static constexpr uint32_t kFadeOutMs = 1000;

    static IngredientDyingState& Instance()
    {
        static IngredientDyingState instance;
        return instance;
    }
    void Enter(Ingredient& spoon) override;
    void Execute(Ingredient& spoon) override;

private:
    IngredientDyingState() = default;
};

} // namespace YOLT::MixerMinigame
