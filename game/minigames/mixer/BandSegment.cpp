/*
 * Moves one belt slat down toward a target y at a fixed speed, wrapping it back above the belt
 * when it runs past the wrap limit. MoveBy sets the target and limit, Update feeds the frame time
 * to Advance, and Reset puts the slat back at its home y and stops it. The slat's height comes
 * from its sprite's texture.
 */
#include "game/minigames/mixer/BandSegment.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

BandSegment::BandSegment(std::shared_ptr<TTexture> texture, float homeY, float speed)
    : MovableEntity(TSprite::Create(0, std::move(texture))), mHomeY(homeY), mSpeed(speed)
{
    SetPosition(TVec3(0.0f, homeY, 1.0f));
}

float BandSegment::GetTileHeight() const
{
    const std::shared_ptr<TTexture> texture = GetSprite()->GetTexture();
    // Without a texture the height is 0, so the wrap test uses the slat's centre alone.
    return texture ? static_cast<float>(texture->GetHeight()) : 0.0f;
}

void BandSegment::MoveBy(float distance, float wrapLimit)
{
    mMoving = true;
    // The target is counted from where the slat is now, not from an earlier target.
    mTargetY = GetPosition().y + distance;
    mWrapLimit = wrapLimit;
}

void BandSegment::Reset()
{
    mMoving = false;
    SetPosition(TVec3(0.0f, mHomeY, 1.0f));
}

void BandSegment::Update()
{
    MovableEntity::Update();
    Advance(GetDt());
}

void BandSegment::Advance(float dt)
{
    if (!mMoving)
        return;
    const float height = GetTileHeight();
    float y = GetPosition().y + mSpeed * dt;
    // Example: height 100, limit 500, y 560 gives 510 > 500; with target 600, remaining is 40, y
    // becomes -40 and the target 0.
    if (mWrapLimit < y - height / 2.0f) {
        // When the step already passed the target, nothing remains, so the slat stops where it
        // lands after the wrap.
        const float remaining = std::max(0.0f, mTargetY - y);
        y -= mWrapLimit + height;
        mTargetY = y + remaining;
    }
    // Reaching or passing the target snaps the slat onto it.
    if (mTargetY <= y) {
        y = mTargetY;
        mMoving = false;
    }
    SetPosition(TVec3(0.0f, y, 1.0f));
}

} // namespace YOLT::MixerMinigame
