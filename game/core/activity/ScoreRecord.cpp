#include "game/core/activity/ScoreRecord.h"

#include "engine/script/TLuaTable.h"
#include "game/core/activity/BaseActivity.h"

namespace YOLT::Core {

void ScoreRecord::Add(float delta)
{
    if (delta == 0.0f)
        return;
    mScore += delta;
    if (mScore < 0.0f)
        mScore = 0.0f;
    if (mOwner != nullptr)
        mOwner->OnScoreChanged();
}

void ScoreRecord::ReadLimits(TLuaTable& table)
{
    mMinimumScore = static_cast<float>(table.GetNumber("minimumScore", 0));
    mExpertScore = static_cast<float>(table.GetNumber("expertScore", 0));
}

} // namespace YOLT::Core
