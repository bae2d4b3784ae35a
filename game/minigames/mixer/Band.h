#pragma once

// The Mixer's conveyor band, the visible reward: one empty bottle waits under the spout;
// each completed wheel fills it with the colour of the next treatment kind
// (MixerColorTable::NextBottleColour), the filled bottle rides down to the fall point and
// drops bouncing onto a growing stack on the slide, while a new empty bottle comes down
// from the top and the belt moves one bottle step (its sound plays until the new bottle
// reaches the spout).
//
// Everything is in the band's space (the band sits at the table's x, y): six belt slats
// at y -10, 10, ... 90; the slide picture; new bottles start half a bottle above 0. The
// n-th bottle of a game rests at slideFinalPosY less (n - 1) mod maxBottles bottle
// heights. Reset deletes every bottle and starts again with one waiting at the spout.
// Main thread only.

#include "game/core/entity/Entity.h"
#include "game/minigames/mixer/ConveyorBeltConfig.h"

#include <cstdint>
#include <vector>

namespace YOLT::MixerMinigame {

class BandSegment;
class Bottle;
class MixerWorld;

class Band : public Core::Entity
{
public:
    static constexpr int kSegmentCount = 6;
    static constexpr float kFirstSegmentY = -10.0f;
    static constexpr float kSegmentSpacing = 20.0f;
    static constexpr const char* kMachineSound = "audio/sfx/mixing/mixing_machine_sound.ogg";
    static constexpr const char* kFillEffect = "level/mixer/texture/ingredientmixingparticle.lua";

    // config.maxBottles below 1 counts as 1.
    Band(MixerWorld& world, const ConveyorBeltConfig& config);
    ~Band() override;

    // A completed wheel: the waiting bottle is filled and a new empty one comes.
    void AddBottle();
    // The belt moves one bottle step, with its sound.
    void Advance();
    void Reset();
    void StopSound();

    MixerWorld& GetWorld() const { return mWorld; }
    const ConveyorBeltConfig& GetConfig() const { return mConfig; }
    const std::vector<Bottle*>& GetBottles() const { return mBottles; }
    const std::vector<BandSegment*>& GetSegments() const { return mSegments; }
    Bottle* GetWaitingBottle() const { return mWaitingBottle; }
    float GetBottleHeight() const { return mHalfBottleHeight * 2.0f; }
    // The slide's top edge, where the slats wrap.
    float GetSlideTop() const { return mSlideTop; }

private:
    Bottle* MakeBottle(float y, float floorY);
    void AddFirstBottle();
    void CreateSlide();

    MixerWorld& mWorld;
    ConveyorBeltConfig mConfig;
    std::vector<Bottle*> mBottles; // children
    int32_t mStackCount = 0;
    Bottle* mWaitingBottle = nullptr;
    std::vector<BandSegment*> mSegments; // children
    float mHalfBottleHeight = 0.0f;
    float mSlideTop = 0.0f;
    Core::Entity* mSlide = nullptr; // a child
};

} // namespace YOLT::MixerMinigame
