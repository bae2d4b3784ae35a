#pragma once

// The turning holder of one wheel: an empty sprite at the wheel's centre whose children
// are the wheel and its slots, so that its rotation carries the slots round the ring.
//
// Each update it first accelerates, while it is accelerating, by `acceleration` per
// second of frame time towards its target speed, stopping at the target or at maxSpeed
// (so without a maxSpeed it never turns); then it turns by the current speed, in radians
// per update whatever the frame time. SetSpeed sets the base speed a reset returns to;
// SpeedUp (a right slot) aims speedIncrement above the current speed. Main thread only.

#include "game/core/entity/MovableEntity.h"

#include <memory>

namespace YOLT::MixerMinigame {

class MixingWheel;

class WheelContainer : public Core::MovableEntity
{
public:
    static constexpr float kDefaultAcceleration = 0.5f;

    WheelContainer();

    void Update() override;

    // The base and target speed; starts accelerating towards it.
    void SetSpeed(float speed);
    // Back to the base speed.
    void ResetSpeed();
    // Aims speedIncrement above the current speed.
    void SpeedUp();
    void SetSpeedIncrement(float increment) { mSpeedIncrement = increment; }
    void SetMaxSpeed(float maxSpeed) { mMaxSpeed = maxSpeed; }
    void SetAcceleration(float acceleration) { mAcceleration = acceleration; }

    // The wheel and then each of its slots become children.
    MixingWheel* AddWheel(std::unique_ptr<MixingWheel> wheel);

    float GetAngle() const { return mAngle; }
    float GetCurrentSpeed() const { return mCurrentSpeed; }
    float GetTargetSpeed() const { return mTargetSpeed; }
    float GetBaseSpeed() const { return mBaseSpeed; }
    bool IsAccelerating() const { return mAccelerating; }

private:
    void Accelerate(float dt);

    float mBaseSpeed = 0.0f;
    float mCurrentSpeed = 0.0f;
    float mTargetSpeed = 0.0f;
    float mSpeedIncrement = 0.0f;
    float mMaxSpeed = 0.0f;
    float mAcceleration = kDefaultAcceleration;
    bool mAccelerating = false;
    float mAngle = 0.0f;
};

} // namespace YOLT::MixerMinigame
