#pragma once

// What the Mixer's pieces (wheels, slots, spoons, dispenser, jars, band, bottles) need of
// the game they are in: its colour rules and wheel board, its pictures, sounds and glows,
// its entity tree and particle effects, and its score, tutorial and reminder hooks. The
// Mixer answers; tests give their own. A piece keeps the world it was built with, which
// must outlive it. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TVec3.h"
#include "game/minigames/mixer/MixerEvents.h"

#include <cstdint>
#include <memory>

class TTexture;

namespace YOLT::Core {
class Entity;
}

namespace YOLT::MixerMinigame {

class IngredientDispenser;
class MixerColorTable;
class MixingTool;
class WheelBoard;

class MixerWorld
{
public:
    virtual ~MixerWorld() = default;

    virtual MixerColorTable& GetColorTable() = 0;
    virtual WheelBoard& GetWheelBoard() = 0;
    // Null before they are built.
    virtual MixingTool* GetMixingTool() = 0;
    virtual IngredientDispenser* GetDispenser() = 0;
    // The progress tier (MixerTier.h).
    virtual int32_t GetTier() const = 0;

    // The activity's picture of that name; null when it has none.
    virtual std::shared_ptr<TTexture> GetTexture(const TString& name) = 0;
    // Plays the activity's sound once; nothing when it has none.
    virtual void PlaySound(const TString& name) = 0;
    // Stops every playing instance of the activity's sound.
    virtual void StopSound(const TString& name) = 0;
    // The glow cache's glow of source; null without one.
    virtual std::shared_ptr<TTexture> GetGlowTexture(const std::shared_ptr<TTexture>& source,
                                                     uint8_t radius, float strength,
                                                     const TColor& colour) = 0;

    // Into the activity's main layer; the removal is queued (the entity is deleted later).
    virtual void AddEntity(std::unique_ptr<Core::Entity> entity) = 0;
    virtual void RemoveEntity(Core::Entity* entity) = 0;
    // Plays the particle effect file at position (activity space), its "initialColor"
    // and "finalColor" set to initial and final.
    virtual void PlayEffect(const TString& effectFile, const TVec3& position, const TColor& initial,
                            const TColor& final) = 0;
    // The activity's time in ms (it stands while the activity's clock does).
    virtual uint32_t GetTimeMs() const = 0;

    // A wheel was completed.
    virtual void OnBottleFilled() = 0;
    virtual void SendReminderEvent(MixerReminder event) = 0;
    // entity (may be null) raised it.
    virtual void SendTutorialEvent(MixerTutorial event, Core::Entity* entity) = 0;
    // The first right slot of the tutorial starts its end.
    virtual void StartTutorialEndClock() = 0;
};

} // namespace YOLT::MixerMinigame
