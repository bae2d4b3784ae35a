#pragma once

// The meditation minigame's relaxed level: raised by catches, lowered by clicks on
// relaxing thoughts, never below 0, and whether it stands at the sub-level's target.
// Reaching the target from below is an event of its own (the target sound plays each
// time), so dropping below and rising again reaches it again.

namespace YOLT::SpaMeditation {

class RelaxedLevel
{
public:
    // The level changes by delta (a result below 0 becomes 0).
    void Add(float delta);
    // Whether the level is at or above target now; true only on the change from below
    // (or from the start).
    bool ReachTarget(float target);
    void Reset();

    float Get() const { return mLevel; }
    bool IsTargetReached() const { return mTargetReached; }

private:
    float mLevel = 0.0f;
    bool mTargetReached = false;
};

} // namespace YOLT::SpaMeditation
