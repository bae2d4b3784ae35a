/*
 * Applies a finished day to the progress record: CheckInTable refuses a place outside the table,
 * ApplyLevelResult pays the score and keeps a beaten best and rank, and UnlockFollowing and
 * UnlockRewards then open the next day and the day's items.
 */
#include "game/spa/level/LevelResult.h"

#include "engine/foundation/core/DebugLog.h"
#include "game/core/data/GameUserData.h"

namespace YOLT::Velmora {

namespace {

using Core::GameUserData;

constexpr int32_t kLastSublevel = GameUserData::kSublevelCount - 1;

bool IsInTable(int32_t level, int32_t sublevel)
{
    return level >= 0 && level < GameUserData::kLevelCount && sublevel >= 0 &&
           sublevel < GameUserData::kSublevelCount;
}

bool CheckInTable(const LevelResult& result, int32_t level, int32_t sublevel)
{
    if (IsInTable(level, sublevel))
        return true;
    TraceLog("ERROR: spa: %s: level %d sublevel %d is outside the progress record (%dx%d), "
             "not stored",
             result.script.CStr(), level, sublevel, GameUserData::kLevelCount,
             GameUserData::kSublevelCount);
    return false;
}

void MakePlayable(GameUserData& data, int32_t level, int32_t sublevel)
{
    // A sublevel the record already answers as playable is neither set nor reported again, so a
    // replayed day announces nothing twice.
    if (data.IsSublevelPlayable(level, sublevel))
        return;
    data.SetSublevelState(level, sublevel, GameUserData::kPlayable);
    data.OnNotifyNewSublevelReached(level, sublevel);
}

void UnlockFollowing(GameUserData& data, const LevelResult& r)
{
    if (r.sublevel < kLastSublevel) {
        MakePlayable(data, r.level, r.sublevel + 1);
        return;
    }
    if (r.nextLevel < 0 || !CheckInTable(r, r.nextLevel, 0))
        return;
    MakePlayable(data, r.nextLevel, 0);
    // The new-level marker checks level + 1: for L 2, S 4 and nextLevel 3, (3, 0) becomes
    // playable, then level 3 is marked new unless it is below the highest level reached.
    const int32_t following = r.level + 1;
    if (following < GameUserData::kLevelCount && following >= data.GetHighestLevel() &&
        data.GetSublevelState(following, 0) == GameUserData::kPlayable)
        data.SetNewLevel(following);
}

void UnlockRewards(GameUserData& data, const LevelResult& r)
{
    if (r.colorSwatch >= 0) {
        data.UnlockSwatch(r.colorSwatch);
        data.SetNewCustomization(true);
    }
    if (r.dressDetail >= 0) {
        data.RaiseDressDetail(static_cast<uint16_t>(r.dressDetail));
        data.SetNewCustomization(true);
    }
}

} // namespace

float ApplyLevelResult(GameUserData& data, const LevelResult& r)
{
    const bool inTable = CheckInTable(r, r.level, r.sublevel);
    // Read before any write, so it answers the best of earlier days.
    const float previousBest = inTable ? data.GetBestScore(r.level, r.sublevel) : -1.0f;
    if (!inTable || r.rank < 2)
        return previousBest;
    data.SetEarnings(data.GetEarnings() + r.score);
    data.SetMoney(data.GetMoney() + r.score);
    // With best 120, a score of 150 at rank 3 sets the best to 150 and raises a lower state to 3.
    // A score of 100 still pays and unlocks but leaves both.
    if (previousBest < r.score) {
        data.SetBestScore(r.level, r.sublevel, r.score);
        if (r.rank > data.GetSublevelState(r.level, r.sublevel))
            data.SetSublevelState(r.level, r.sublevel, r.rank);
    }
    UnlockFollowing(data, r);
    UnlockRewards(data, r);
    return previousBest;
}

} // namespace YOLT::Velmora
