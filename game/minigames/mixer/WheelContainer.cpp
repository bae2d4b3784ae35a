/*
 * Turns one wheel and its slots as a single untextured sprite. The setters fix the base speed,
 * increment, cap and acceleration. SetSpeed, ResetSpeed and SpeedUp each set a target and switch
 * acceleration on. Update then raises the current speed towards that target and rotates the sprite
 * by the current speed.
 */
#include "game/minigames/mixer/WheelContainer.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/minigames/mixer/MixingWheel.h"
#include "game/minigames/mixer/Slot.h"

namespace YOLT::MixerMinigame {

WheelContainer::WheelContainer() : MovableEntity(TSprite::Create()) {}

void WheelContainer::SetSpeed(float speed)
{
    mBaseSpeed = speed;
    mTargetSpeed = speed;
    mAccelerating = true;
}

void WheelContainer::ResetSpeed()
{
    mTargetSpeed = mBaseSpeed;
    mAccelerating = true;
}

void WheelContainer::SpeedUp()
{
    mTargetSpeed = mCurrentSpeed + mSpeedIncrement;
    mAccelerating = true;
}

void WheelContainer::Update()
{
    MovableEntity::Update();
    if (mAccelerating)
        Accelerate(GetDt());
    // The angle accumulates the same per-update radians that the matrix is rotated by.
    mAngle += mCurrentSpeed;
    TMat3 matrix = GetSprite()->GetMatrix();
    matrix.Rotate(mCurrentSpeed);
    GetSprite()->SetMatrix(matrix);
}

void WheelContainer::Accelerate(float dt)
{
    // Example: acceleration 0.5 at dt 0.016 adds 0.008 per update. A target of 0.05 is reached on
    // the seventh update: 0.048 becomes 0.056, which is clamped to 0.05 when maxSpeed allows it.
    mCurrentSpeed += mAcceleration * dt;
    if (mTargetSpeed <= mCurrentSpeed) {
        mCurrentSpeed = mTargetSpeed;
        mAccelerating = false;
    }
    // This check comes after the target check, so the cap wins even when the target is higher.
    if (mMaxSpeed <= mCurrentSpeed) {
        mCurrentSpeed = mMaxSpeed;
        mAccelerating = false;
    }
}

MixingWheel* WheelContainer::AddWheel(std::unique_ptr<MixingWheel> wheel)
{
    MixingWheel* added = static_cast<MixingWheel*>(AddChild(std::move(wheel)));
    if (added == nullptr)
        return nullptr;
    // The slots become children of the container, siblings of the wheel, so they turn with the
    // container.
    for (std::unique_ptr<Slot>& slot : added->TakeSlots())
        AddChild(std::move(slot));
    return added;
}

} // namespace YOLT::MixerMinigame
