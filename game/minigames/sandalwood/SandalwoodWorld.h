#pragma once

// What the catching minigame's pieces (products, gardener, basket, mentor) need of the
// game they are in, beyond what every activity serves (GetActivity: pictures, sounds,
// generator, clock, main layer): its display, the level's product acceleration, and the
// hooks by which the pieces report back
// (products leaving the screen, the basket and the gardener, the mentor's counts and
// rewards, its bursts). The Sandalwood activity answers; tests give their own. A piece
// keeps the world it was built with, which must outlive it. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TVec3.h"

#include <cstdint>

namespace YOLT::Core {
class EntityHost;
}

namespace YOLT::SandalwoodMinigame {

class Basket;
class TreeProduct;

class SandalwoodWorld
{
public:
    virtual ~SandalwoodWorld() = default;

    // The activity the pieces live in: its pictures, animations, sounds, generator, clock
    // (the pieces' times and animations run on it) and main layer.
    virtual Core::EntityHost& GetActivity() = 0;
    virtual int32_t GetDisplayHeight() const = 0;
    // The level's "Acceleration" of fruits and flowers, pixels per second squared.
    virtual TVec3 GetAcceleration() const = 0;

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
