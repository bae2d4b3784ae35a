#pragma once

// What the meditation minigame's pieces (thoughts, the heroine, the spawner) need of the
// game they are in, beyond what every activity serves (GetActivity: pictures, sounds,
// strings, generator, clock, main layer): its screen offset and foreground effects, the
// heroine and the spawner, the catch windows, and the hooks
// by which the pieces report back (relaxation gained or lost, a relaxing thought
// destroyed, a stressing thought caught). The MeditationMiniGame answers; tests give
// their own. A piece keeps the world it was built with, which must outlive it. Main
// thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"

#include <cstdint>
#include <memory>

class TLuaParticleSystem;

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::SpaMeditation {

class CatchIntervals;
class MeditatingJade;
class ThoughtSpawner;

class MeditationWorld
{
public:
    virtual ~MeditationWorld() = default;

    // The activity the pieces live in: its pictures, animations, sounds, strings,
    // generator, clock (the "now" of every wait) and main layer.
    virtual Core::EntityHost& GetActivity() = 0;
    // The screen fit's horizontal offset (side panels), in pixels.
    virtual int32_t GetScreenOffset() const = 0;

    // Starts effectFile on system in the foreground at position (Core::SpawnParticleSystem:
    // an effect that does not load counts as done); takes it out of the foreground.
    virtual void SpawnParticles(TLuaParticleSystem* system, const TString& effectFile, bool reset,
                                const TVec3& position) = 0;
    virtual void RemoveParticles(const TLuaParticleSystem* system) = 0;
    // A thought's short effect: a system running effectFile from its start (its state
    // first running prelude, Lua text or empty), shown in the foreground at position.
    // The game keeps such systems loaded between uses, so starting one compiles nothing
    // and opens no script state. Never null: an effect that does not load is logged and
    // done at once, shown nowhere. EndEffect takes it out of the foreground and gives it
    // back for a later StartEffect.
    virtual std::unique_ptr<TLuaParticleSystem>
    StartEffect(const TString& effectFile, const TString& prelude, const TVec3& position) = 0;
    virtual void EndEffect(std::unique_ptr<TLuaParticleSystem> system) = 0;

    // The heroine (null before she is built, or without a "jade" table) and the spawner.
    virtual MeditatingJade* GetJade() = 0;
    virtual ThoughtSpawner& GetSpawner() = 0;
    virtual const CatchIntervals& GetCatchIntervals() const = 0;
    // The strip at the bottom of the 800 x 600 area where no thought is placed.
    virtual uint16_t GetBottomMargin() const = 0;

    // The relaxed level changes by delta (never below 0) and the bar follows.
    virtual void AddRelaxation(float delta) = 0;
    // A click destroyed a relaxing thought.
    virtual void CountRelaxingDestroyed() = 0;
    // A stressing thought was caught: the score counts it.
    virtual void CountCatch() = 0;
};

} // namespace YOLT::SpaMeditation
