/*
 * Meters one load's work: Begin sets the bound from the file's bytes, and until End, Charge and
 * Allow pay from it and mark it spent on any shortfall.
 */
#include "engine/sound/TSoundLoadWork.h"

#include <algorithm>

void TSoundLoadWork::Begin(int64_t fileBytes)
{
    mCounting = true;
    mSpent = false;
    mBudget = Bound(fileBytes);
    mUsed = 0;
}

void TSoundLoadWork::End()
{
    mCounting = false;
}

bool TSoundLoadWork::Charge(int64_t units)
{
    if (!mCounting)
        return true;
    // Comparing with what is left, not mUsed + units, cannot overflow; a refused charge pays
    // nothing.
    if (units > mBudget - mUsed) {
        mSpent = true;
        return false;
    }
    mUsed += units;
    return true;
}

int64_t TSoundLoadWork::Allow(int64_t wanted)
{
    if (!mCounting)
        return wanted;
    const int64_t left = mBudget - mUsed;
    if (wanted > left)
        mSpent = true;
    return std::max<int64_t>(0, std::min(wanted, left));
}
