#pragma once

// What the Mixer's pieces (wheels, slots, spoons, dispenser, jars, band, bottles) need of
// the game they are in, beyond what every activity serves (GetActivity: pictures, sounds,
// glows, clock, main layer): its colour rules and wheel board, its particle effects, and
// its score, tutorial and reminder hooks. The Mixer answers; tests give their own. A
// piece keeps the world it was built with, which must outlive it. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TVec3.h"
#include "game/minigames/mixer/MixerEvents.h"

#include <cstdint>

namespace YOLT::Core {
class Entity;
class EntityHost;
} // namespace YOLT::Core

namespace YOLT::MixerMinigame {

class IngredientDispenser;
class MixerColorTable;
class MixingTool;
class WheelBoard;

class MixerWorld
{
public:
    virtual ~MixerWorld() = default;

    // The activity the pieces live in: its pictures, sounds, glows, clock, generator and
    // main layer.
    virtual Core::EntityHost& GetActivity() = 0;

    virtual MixerColorTable& GetColorTable() = 0;
    virtual WheelBoard& GetWheelBoard() = 0;
    // Null before they are built.
    virtual MixingTool* GetMixingTool() = 0;
    virtual IngredientDispenser* GetDispenser() = 0;
    // The progress tier (MixerTier.h).
    virtual int32_t GetTier() const = 0;

    // Plays the particle effect file at position (activity space), its "initialColor"
    // and "finalColor" set to initial and final.
    virtual void PlayEffect(const TString& effectFile, const TVec3& position, const TColor& initial,
                            const TColor& final) = 0;

    // A wheel was completed.
    virtual void OnBottleFilled() = 0;
    virtual void SendReminderEvent(MixerReminder event) = 0;
    // entity (may be null) raised it.
    virtual void SendTutorialEvent(MixerTutorial event, Core::Entity* entity) = 0;
    // The first right slot of the tutorial starts its end.
    virtual void StartTutorialEndClock() = 0;
};

} // namespace YOLT::MixerMinigame
