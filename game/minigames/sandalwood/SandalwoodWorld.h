#pragma once

// What the catching minigame's pieces (products, gardener, basket, mentor) need of the
// game they are in: its pictures, sounds, generator, clock and display, its main layer,
// the level's product acceleration, and the hooks by which the pieces report back
// (products leaving the screen, the basket and the gardener, the mentor's counts and
// rewards, its bursts). The Sandalwood activity answers; tests give their own. A piece
// keeps the world it was built with, which must outlive it. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"

#include <cstdint>
#include <memory>

class TAnimatedTexture;
class TClock;
class TMersenneTwister;
class TTexture;

namespace YOLT::Core {
class Entity;
}

namespace YOLT::SandalwoodMinigame {

class Basket;
class TreeProduct;

class SandalwoodWorld
{
public:
    virtual ~SandalwoodWorld() = default;

    // The activity's picture of that name; null when it has none.
    virtual std::shared_ptr<TTexture> GetTexture(const TString& name) = 0;
    virtual std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString& name) = 0;
    // Plays the activity's sound once; nothing when it has none.
    virtual void PlaySound(const TString& name) = 0;
    // The game's generator, advanced by every draw.
    virtual TMersenneTwister& GetRandom() = 0;
    // The clock the pieces' times and animations run on (null: none).
    virtual TClock* GetClock() = 0;
    // That clock's time in ms.
    virtual uint32_t GetTimeMs() const = 0;
    virtual int32_t GetDisplayHeight() const = 0;
    // The level's "Acceleration" of fruits and flowers, pixels per second squared.
    virtual TVec3 GetAcceleration() const = 0;

    // Into the activity's main layer.
    virtual void AddEntity(std::unique_ptr<Core::Entity> entity) = 0;
    // A product fell out of the screen: out of play, its removal queued.
    virtual void RemoveProduct(TreeProduct* product) = 0;
    // The gardener built her basket.
    virtual void RegisterBasket(Basket* basket) = 0;

    // The mentor's reports: a mistake (two wrong catches in a row); a completed
    // command (its reward is added to the score, which stops at 50); a new command
    // (the generator's probabilities follow it).
    virtual void CountMistake() = 0;
    virtual void CompleteCommand() = 0;
    virtual void OnNewCommand() = 0;
    // The burst of one icon at position (activity space); whether the last one ended
    // (one that could not start counts as ended).
    virtual void StartBurst(const TVec3& position) = 0;
    virtual bool IsBurstDone() = 0;
};

} // namespace YOLT::SandalwoodMinigame
