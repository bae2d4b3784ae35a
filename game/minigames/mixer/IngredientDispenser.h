#pragma once

// The paint pot that hands out spoons: its picture ("ingredient_jar.png") with a glowing
// paint blob ("ingredient_paint.png" through the glow cache) tinted with the colour of the
// spoon it last handed out. A new spoon waits at the pot's position plus the spoon offset.
//
// SpawnIngredient hands out a spoon of a random primary that leads to a colour some slot
// needs: the primaries are drawn until one does (the draw stops when none could, and then
// nothing is handed out, nor is anything when no slot needs a colour). The spoon before
// is left as it is. RemoveIngredient takes the current spoon out of the activity (a game
// reset); RefreshPaint makes the glow again after the display's surfaces were rebuilt.
// Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/core/entity/Entity.h"

#include <memory>

class TTexture;

namespace YOLT::MixerMinigame {

class Ingredient;
class MixerWorld;

class IngredientDispenser : public Core::Entity
{
public:
    static constexpr const char* kTexture = "level/mixer/texture/ingredient_jar.png";
    static constexpr const char* kPaintTexture = "level/mixer/texture/ingredient_paint.png";
    static constexpr uint8_t kGlowRadius = 12;
    static constexpr float kGlowStrength = 4.0f;

    IngredientDispenser(MixerWorld& world, const TVec3& spoonOffset);
    ~IngredientDispenser() override;

    // The spoon handed out, or null.
    Ingredient* SpawnIngredient();
    void RemoveIngredient();
    void RefreshPaint();

    Ingredient* GetCurrent() const { return mCurrent; }
    const TVec3& GetSpoonOffset() const { return mSpoonOffset; }
    // Where a new spoon waits.
    TVec3 GetSpoonHome() const;
    Core::Entity& GetPaint() const { return *mPaint; }

private:
    // A primary that leads to a needed colour; empty when none does.
    TString DrawPrimary();
    std::shared_ptr<TTexture> MakePaintTexture();

    MixerWorld& mWorld;
    Core::Entity* mPaint = nullptr; // a child
    Ingredient* mCurrent = nullptr; // in the activity
    TVec3 mSpoonOffset;
};

} // namespace YOLT::MixerMinigame
