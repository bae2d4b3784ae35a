#pragma once

// A spoon of paint, the player's only tool: handed out by the dispenser with a primary
// colour, dragged into a jar to mix (MixerColorTable) or onto a free wheel slot, where it
// is used up, rightly or wrongly. The paint in it ("spoon_content.png", at (-20, 12)) is
// tinted with its colour.
//
// A drop is judged at the drop point (the pointer when it lies on the paint, else the
// paint's centre), first against the free slots of every wheel, then against the jars:
//   - a slot of the spoon's colour fills and speeds up its wheel; a wheel then complete
//     fills a bottle and rerolls; a slot of another colour rerolls its whole wheel. Either
//     way an effect plays on the slot, a new spoon comes and this one dies. One slot at
//     most: the drop ends there.
//   - a jar takes the spoon over it and mixes; black: a new spoon comes and this one dies
//     where it is; a usable colour: it stays on the jar to be dragged again.
//   - nothing: back to where its drag began.
// Each step raises its reminder and tutorial events (MixerEvents.h) and plays its sound.
//
// It fades in over 500 ms when made (IngredientCreatingState) and out over 1000 ms when
// used up (IngredientDyingState), each on its own start time, and then leaves the
// activity. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "game/core/ai/StateMachine.h"
#include "game/core/entity/DraggableEntity.h"

#include <cstdint>
#include <memory>

namespace YOLT::MixerMinigame {

class MixerWorld;

class Ingredient : public Core::DraggableEntity
{
public:
    static constexpr const char* kTexture = "level/mixer/texture/spoon.png";
    static constexpr const char* kContentTexture = "level/mixer/texture/spoon_content.png";
    static constexpr float kContentX = -20.0f;
    static constexpr float kContentY = 12.0f;
    static constexpr const char* kMixEffect = "level/mixer/texture/ingredientmixingparticle.lua";
    static constexpr const char* kSlotEffect =
        "level/mixer/texture/ingredient_on_slot_particle.lua";
    static constexpr const char* kWheelEffect = "level/mixer/texture/wheel_completed_particle.lua";
    static constexpr const char* kNewSound = "audio/sfx/mixing/mixing_new_ingredient.ogg";
    static constexpr const char* kTakeSound = "audio/sfx/mixing/mixing_take_ingredient.ogg";
    static constexpr const char* kSuccessSound = "audio/sfx/mixing/mixing_in_machine_success.ogg";
    static constexpr const char* kFailSound = "audio/sfx/mixing/mixing_in_machine_fail.ogg";
    static constexpr const char* kResetSound = "audio/sfx/mixing/table_resets.ogg";
    static constexpr const char* kJarSound = "audio/sfx/mixing/mixing_in_casserole.ogg";

    explicit Ingredient(MixerWorld& world);
    ~Ingredient() override;

    void Update() override;
    bool OnDragStart(const TVec2& point) override;
    bool OnDrop(const TVec2& point) override;

    // Only primaries are taken; another name leaves the spoon as it was.
    void SetColour(const TString& name);
    const TString& GetColour() const { return mColour; }
    Core::Entity& GetContent() const { return *mContent; }
    // Where a drop at point is judged.
    TVec2 GetDropPoint(const TVec2& point) const;

    // The state's start on the activity's clock, and the time since.
    void MarkStateStart();
    uint32_t GetStateElapsedMs() const;
    Core::StateMachine<Ingredient>& GetStateMachine() { return mStateMachine; }
    bool IsDying() const;
    MixerWorld& GetWorld() const { return mWorld; }
    // Used up: a new spoon comes, and this one fades out.
    void Die();

private:
    bool DropOnWheels(const TVec2& point);
    bool DropOnJars(const TVec2& point);
    void ReturnHome();

    MixerWorld& mWorld;
    TString mColour;
    Core::StateMachine<Ingredient> mStateMachine;
    Core::Entity* mContent = nullptr; // a child
    uint32_t mStateStartMs = 0;
    TColor mMixColour{1.0f, 1.0f, 1.0f, 1.0f}; // the last mix's, for its effect
};

} // namespace YOLT::MixerMinigame
