#pragma once

// One slat of the conveyor belt. MoveBy sets it going a distance down at the belt's
// speed; a slat whose top edge passes the wrap limit (the slide's top edge) jumps up by
// the limit plus its own height and finishes the rest of its way from there. Reset puts
// it back where it was made. Main thread only.

#include "game/core/entity/MovableEntity.h"

#include <memory>

class TTexture;

namespace YOLT::MixerMinigame {

class BandSegment : public Core::MovableEntity
{
public:
    BandSegment(std::shared_ptr<TTexture> texture, float homeY, float speed);

    void Update() override;

    void MoveBy(float distance, float wrapLimit);
    void Reset();
    // One step of the movement over dt seconds (Update's with the frame time).
    void Advance(float dt);

    bool IsMoving() const { return mMoving; }
    float GetTargetY() const { return mTargetY; }

private:
    float GetTileHeight() const;

    bool mMoving = false;
    float mTargetY = 0.0f;
    float mWrapLimit = 0.0f;
    float mHomeY;
    float mSpeed;
};

} // namespace YOLT::MixerMinigame
