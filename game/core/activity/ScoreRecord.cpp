#include "game/core/activity/ScoreRecord.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/TLuaTable.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/script/ContentReader.h"
#include "game/core/script/LuaReading.h"

#include <cmath>

namespace YOLT::Core {

void ScoreRecord::Add(float delta)
{
    if (delta == 0.0f)
        return;
    // A score that is no number would reach the player's record.
    if (!std::isfinite(mScore + delta)) {
        TraceLog("ERROR: score: %g added to %g is no number; the score stays", delta, mScore);
        return;
    }
    mScore += delta;
    if (mScore < 0.0f)
        mScore = 0.0f;
    // What the player's record keeps as a best result stays a number people can read.
    if (mScore > static_cast<float>(kMostScore))
        mScore = static_cast<float>(kMostScore);
    if (mOwner != nullptr)
        mOwner->OnScoreChanged();
}

void ScoreRecord::ReadLimits(TLuaTable& table, const char* where, double damagedTarget)
{
    const NumberRange range{0.0, kMostScore};
    const ContentReader reader(&table, where);
    const auto read = [&](const char* key) {
        return reader.Float(key, reader.Fits(key, range) ? 0.0 : damagedTarget, range);
    };
    mMinimumScore = read("minimumScore");
    mExpertScore = read("expertScore");
}

int32_t ScoreRecord::GetRank() const
{
    if (mScore < mMinimumScore)
        return 1;
    return mScore >= mExpertScore ? 3 : 2;
}

} // namespace YOLT::Core
