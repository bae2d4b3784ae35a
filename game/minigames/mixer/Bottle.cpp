/*
 * A bottle on the band, drawn with a content child on a higher layer that SetContentColour tints.
 * Its motion is driven by a state machine: Update hands the frame time to Step, which stores it
 * and runs the current state. States then move the bottle through RideTo, SetY and the speed
 * fields.
 */
#include "game/minigames/mixer/Bottle.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/mixer/Band.h"
#include "game/minigames/mixer/MixerWorld.h"

namespace YOLT::MixerMinigame {

namespace {

// The content draws over the bottle.
constexpr int kContentLayer = 1;

} // namespace

Bottle::Bottle(Band& band, float speed, float floorY)
    : MovableEntity(TSprite::Create(
          0, band.GetWorld().GetActivity().GetTexture(band.GetConfig().bottleTexture))),
      mBand(band), mStateMachine(*this), mSpeed(speed), mFloorY(floorY)
{
    mContent = AddChild(std::make_unique<Entity>(TSprite::Create(
        kContentLayer,
        band.GetWorld().GetActivity().GetTexture(band.GetConfig().bottleContentTexture))));
}

Bottle::~Bottle() = default;

void Bottle::Update()
{
    MovableEntity::Update();
    Step(GetDt());
}

void Bottle::Step(float dt)
{
    // Stored before the state runs, so RideTo and GetStepDt in this step use this frame's time and
    // not the last one's.
    mStepDt = dt;
    mStateMachine.Update();
}

bool Bottle::RideTo(float targetY)
{
    const float y = GetY() + mSpeed * mStepDt;
    // Example: y 90, speed 200, dt 0.1 gives 110, not below a target of 100, so y becomes 100 and
    // the ride is over.
    if (y < targetY) {
        SetY(y);
        return false;
    }
    SetY(targetY);
    return true;
}

void Bottle::SetY(float y)
{
    // Only y changes; x and z stay as they are.
    SetPosition(TVec3(GetPosition().x, y, 1.0f));
}

void Bottle::SetContentColour(const TColor& colour)
{
    mContent->GetSprite()->SetTint(colour);
}

} // namespace YOLT::MixerMinigame
