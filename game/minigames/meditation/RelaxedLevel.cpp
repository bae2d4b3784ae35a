/*
 * Clamps the relaxed level at 0 and turns the at-target check into a one-time signal for each rise
 * to the target.
 */
#include "game/minigames/meditation/RelaxedLevel.h"

namespace YOLT::SpaMeditation {

void RelaxedLevel::Add(float delta)
{
    mLevel += delta;
    if (mLevel < 0.0f)
        mLevel = 0.0f;
}

bool RelaxedLevel::ReachTarget(float target)
{
    if (mLevel < target) {
        mTargetReached = false;
        return false;
    }
    // At target 5, level 5 gives true and then false; a call with the level below 5 clears the
    // flag.
    const bool reachedNow = !mTargetReached;
    mTargetReached = true;
    return reachedNow;
}

void RelaxedLevel::Reset()
{
    mLevel = 0.0f;
    mTargetReached = false;
}

} // namespace YOLT::SpaMeditation
