#pragma once

// An entity that moves: frame timing (seconds between its last two updates, on the
// clock of the window on top of the modal stack at the moment of reading, so it stops
// while that clock is paused), a velocity, a maximum speed, and the hooks that path
// following calls. Subclasses call MovableEntity::Update first in their own Update and
// then move by the velocity and GetDt. Main thread only.

#include "game/core/ai/GameValue.h"
#include "game/core/entity/Entity.h"

#include <cstdint>

namespace YOLT::Core {

class MovableEntity : public Identified<Entity, "MovableEntity">
{
public:
    static constexpr float kDefaultMaxSpeed = 4.0f;

    explicit MovableEntity(std::shared_ptr<TSprite> sprite = nullptr,
                           float maxSpeed = kDefaultMaxSpeed);

    // dt := the time since the last update (or construction, or ResetClock), in seconds.
    void Update() override;
    // The next dt counts from now (after pauses and teleports).
    void ResetClock();
    float GetDt() const { return mDt; }
    float GetMaxSpeed() const { return mMaxSpeed; }
    const TVec3& GetVelocity() const { return mVelocity; }

    virtual void SetVelocity(const TVec3& velocity) { mVelocity = velocity; }
    // The end of a path; destination names what was reached (a number or an object: its
    // kind is checked before the object is taken).
    virtual void OnDestinationReached(GameValue /*destination*/) {}
    virtual void OnNextWaypoint(const TVec3& /*next*/) {}
    virtual void OnPathStarted() {}

    // The top modal window's clock in ms; 0 without a window manager or modal window.
    static uint32_t ReadClock();

private:
    uint32_t mLastUpdateTime;
    float mDt = 0.0f;
    float mMaxSpeed;
    TVec3 mVelocity;
};

} // namespace YOLT::Core
