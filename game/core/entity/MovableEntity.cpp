/*
 * Times a moving entity by reading the top modal window's clock at each update and keeping the gap
 * since the previous reading.
 */
#include "game/core/entity/MovableEntity.h"

#include "engine/foundation/core/TClock.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"

namespace YOLT::Core {

MovableEntity::MovableEntity(std::shared_ptr<TSprite> sprite, float maxSpeed)
    : Identified(std::move(sprite)), mLastUpdateTime(ReadClock()), mMaxSpeed(maxSpeed)
{
}

uint32_t MovableEntity::ReadClock()
{
    TWindowManager* windows = GetWindowManager();
    TModalWindow* top = windows != nullptr ? windows->GetTopModal() : nullptr;
    // The clock's time is narrowed to 32 bits of milliseconds.
    return top != nullptr ? static_cast<uint32_t>(top->GetClock().GetTime()) : 0;
}

void MovableEntity::Update()
{
    const uint32_t now = ReadClock();
    // For example, readings of 1000 and then 1033 ms give a dt of 0.033 s.
    mDt = static_cast<float>(now - mLastUpdateTime) / 1000.0f;
    mLastUpdateTime = now;
}

void MovableEntity::ResetClock()
{
    mLastUpdateTime = ReadClock();
}

} // namespace YOLT::Core
