/*
 * Builds the conveyor as a child tree: six belt slats, the slide picture, and the bottles. A first
 * bottle waits at the spout with no state. AddBottle fills the waiting bottle, plays the fill
 * effect and puts it in the filled state. It also makes a new empty bottle whose floor is one
 * bottle height higher per stacked bottle, wrapping every maxBottles. Advance shifts the slats
 * with the machine sound, and Reset removes all bottles and rebuilds the first.
 */
#include "game/minigames/mixer/Band.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/BandSegment.h"
#include "game/minigames/mixer/Bottle.h"
#include "game/minigames/mixer/BottleEmptyState.h"
#include "game/minigames/mixer/BottleFilledState.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "game/minigames/mixer/MixerWorld.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

namespace {

float TextureHeight(const std::shared_ptr<TTexture>& texture)
{
    // A missing texture counts as zero height, which gives zero-height bottles or a slide top at
    // its centre.
    return texture ? static_cast<float>(texture->GetHeight()) : 0.0f;
}

} // namespace

Band::Band(MixerWorld& world, const ConveyorBeltConfig& config)
    : Entity(TSprite::Create()), mWorld(world), mConfig(config)
{
    // Keeps the modulo in AddBottle from dividing by zero.
    mConfig.maxBottles = std::max(1, mConfig.maxBottles);
    SetPosition(TVec3(config.x, config.y, 1.0f));
    const std::shared_ptr<TTexture> tile = world.GetActivity().GetTexture(config.tileTexture);
    for (int i = 0; i < kSegmentCount; ++i) {
        // The slats sit at y -10, 10, 30, 50, 70 and 90.
        const float y = kFirstSegmentY + kSegmentSpacing * static_cast<float>(i);
        mSegments.push_back(static_cast<BandSegment*>(
            AddChild(std::make_unique<BandSegment>(tile, y, config.conveyorSpeed))));
    }
    CreateSlide();
    // Must be set before AddFirstBottle and before any floor is computed.
    mHalfBottleHeight = TextureHeight(world.GetActivity().GetTexture(config.bottleTexture)) / 2.0f;
    AddFirstBottle();
}

Band::~Band() = default;

void Band::CreateSlide()
{
    const std::shared_ptr<TTexture> picture = mWorld.GetActivity().GetTexture(mConfig.slideTexture);
    mSlide = AddChild(std::make_unique<Entity>(TSprite::Create(0, picture)));
    mSlide->SetPosition(TVec3(mConfig.slidePosX, mConfig.slidePosY, 1.0f));
    // The top edge of the slide picture, where Advance wraps the slats.
    mSlideTop = mConfig.slidePosY - TextureHeight(picture) / 2.0f;
}

Bottle* Band::MakeBottle(float y, float floorY)
{
    auto bottle = std::make_unique<Bottle>(*this, mConfig.conveyorSpeed, floorY);
    bottle->SetPosition(TVec3(0.0f, y, 1.0f));
    Bottle* made = bottle.get();
    AddChild(std::move(bottle));
    mBottles.push_back(made);
    // mStackCount counts bottles made since the last wrap, the waiting one included.
    ++mStackCount;
    return made;
}

// The first bottle waits at the spout from the start, without a state.
void Band::AddFirstBottle()
{
    // The waiting bottle is made with the band's first floor, slideFinalPosY, and mStackCount goes
    // to 1.
    mWaitingBottle = MakeBottle(mConfig.dispenserPos, mConfig.slideFinalPosY);
}

void Band::AddBottle()
{
    // With maxBottles 4, the floors are final - h, final - 2h, final - 3h, and then the count
    // wraps and the fifth bottle rests at final.
    if (mStackCount % mConfig.maxBottles == 0)
        mStackCount = 0;
    const float floorY =
        mConfig.slideFinalPosY - GetBottleHeight() * static_cast<float>(mStackCount);
    // The new bottle starts half a bottle above 0, just out of sight at the top.
    Bottle* bottle = MakeBottle(-mHalfBottleHeight, floorY);
    bottle->GetStateMachine().ChangeState(&BottleEmptyState::Instance());
    if (mWaitingBottle != nullptr) {
        // Each fill asks the colour table for the next colour of the world's current tier.
        const TColor colour = mWorld.GetColorTable().NextBottleColour(mWorld.GetTier());
        mWaitingBottle->SetContentColour(colour);
        const TVec3 at = mWaitingBottle->GetPosition();
        const TVec3 band = GetPosition();
        // The effect plays at the bottle's position in the band's parent space. It fades from the
        // colour to the same colour with alpha 0.
        mWorld.PlayEffect(kFillEffect, TVec3(at.x + band.x, at.y + band.y, 1.0f), colour,
                          TColor(colour.r, colour.g, colour.b, 0.0f));
        mWaitingBottle->GetStateMachine().ChangeState(&BottleFilledState::Instance());
    }
    mWaitingBottle = bottle;
}

void Band::Advance()
{
    mWorld.GetActivity().PlaySound(kMachineSound);
    // Each slat moves by half a bottle height plus dispenserPos and wraps at the slide top.
    for (BandSegment* segment : mSegments)
        segment->MoveBy(mHalfBottleHeight + mConfig.dispenserPos, mSlideTop);
}

void Band::Reset()
{
    for (Bottle* bottle : mBottles)
        RemoveChild(bottle); // the handed-back bottle is deleted here
    mBottles.clear();
    mWaitingBottle = nullptr;
    for (BandSegment* segment : mSegments)
        segment->Reset();
    // Resets the stack so the first bottle of the new game rests at slideFinalPosY.
    mStackCount = 0;
    AddFirstBottle();
}

void Band::StopSound()
{
    mWorld.GetActivity().StopSound(kMachineSound);
}

} // namespace YOLT::MixerMinigame
