/*
 * Keeps one player's record in memory and checks every data-supplied index before touching its
 * table. It converts the record to and from its fixed byte block by running the same Transfer
 * walk, once with a writer and once with a reader. Sublevel tables are flat arrays indexed level *
 * 5 + sublevel, and the other indexed accessors are guarded reads and writes through Read, Write
 * and InTable.
 */
#include "game/core/data/GameUserData.h"

#include "engine/foundation/core/DebugLog.h"
#include "game/core/data/RecordReader.h"
#include "game/core/data/RecordWriter.h"
#include "game/core/data/UserManager.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Core {

namespace {

// Whether index lies in a table of count entries; logs the refusal otherwise.
bool InTable(int index, int count, const char* table, const char* operation)
{
    // Both bounds are checked, so a negative index from data is refused just like one past the
    // end.
    if (index >= 0 && index < count)
        return true;
    TraceLog("ERROR: userdata: %s: %s index %d is outside 0..%d, ignored", operation, table, index,
             count - 1);
    return false;
}

// table[index], or fallback (logged) for an index outside the table.
template <class T, size_t N>
T Read(const std::array<T, N>& table, int index, T fallback, const char* name,
       const char* operation)
{
    // The fallback is the initial value each getter reports for a bad index, for example -1 for a
    // minigame best.
    return InTable(index, static_cast<int>(N), name, operation) ? table[index] : fallback;
}

// table[index] := value; nothing (logged) for an index outside the table.
template <class T, size_t N, class V>
void Write(std::array<T, N>& table, int index, V value, const char* name, const char* operation)
{
    // The value is converted to the element type, so a true or 1 written into a uint16_t table
    // stores 1.
    if (InTable(index, static_cast<int>(N), name, operation))
        table[index] = static_cast<T>(value);
}

} // namespace

GameUserData::GameUserData()
{
    // -1 means no score yet; the arrays with {} initialisers already hold 0.
    mBestScores.fill(-1.0f);
    mMiniGameBest.fill(-1.0f);
    // Only level 0, sublevel 0 starts playable, so a new player has somewhere to begin.
    mSublevelStates[0] = kPlayable;
}

std::vector<uint8_t> GameUserData::ToBytes() const
{
    RecordWriter writer(kRecordSize);
    Transfer(*this, writer);
    return writer.Take();
}

std::optional<GameUserData> GameUserData::FromBytes(const uint8_t* bytes, size_t size)
{
    // A block of any other size is refused whole, never read in part.
    if (bytes == nullptr || size != kRecordSize)
        return std::nullopt;
    // Starts from the initial values, which the reader then overwrites field by field in layout
    // order.
    GameUserData record;
    RecordReader reader(bytes, size);
    Transfer(record, reader);
    return record;
}

void GameUserData::Save() const
{
    UserManager::Instance().SaveUserData(*this);
}

int GameUserData::SublevelIndex(int level, int sublevel, const char* operation)
{
    if (!InTable(level, kLevelCount, "level", operation) ||
        !InTable(sublevel, kSublevelCount, "sublevel", operation))
        return -1;
    // Example: level 2, sublevel 3 gives 2 * 5 + 3 = 13.
    return level * kSublevelCount + sublevel;
}

void GameUserData::OnNotifyNewSublevelReached(int level, int sublevel)
{
    if (SublevelIndex(level, sublevel, "OnNotifyNewSublevelReached") < 0)
        return;
    // A higher level takes the given sublevel even when it is smaller than the old one, since the
    // sublevel counts within the highest level.
    if (level > mHighestLevel) {
        mHighestLevel = level;
        mHighestSublevel = sublevel;
    } else if (level == mHighestLevel && sublevel > mHighestSublevel) {
        mHighestSublevel = sublevel;
    }
}

int GameUserData::GetSublevelState(int level, int sublevel) const
{
    const int index = SublevelIndex(level, sublevel, "GetSublevelState");
    // A bad index reads as locked, so IsSublevelPlayable is false for it.
    return index < 0 ? int(kLocked) : mSublevelStates[index];
}

void GameUserData::SetSublevelState(int level, int sublevel, int state)
{
    const int index = SublevelIndex(level, sublevel, "SetSublevelState");
    if (index >= 0)
        mSublevelStates[index] = state;
}

bool GameUserData::IsSublevelPlayable(int level, int sublevel) const
{
    // Passed and expert-passed states are above locked too, so finished sublevels stay playable.
    return GetSublevelState(level, sublevel) > kLocked;
}

float GameUserData::GetBestScore(int level, int sublevel) const
{
    const int index = SublevelIndex(level, sublevel, "GetBestScore");
    return index < 0 ? -1.0f : mBestScores[index];
}

void GameUserData::SetBestScore(int level, int sublevel, float score)
{
    const int index = SublevelIndex(level, sublevel, "SetBestScore");
    if (index >= 0)
        mBestScores[index] = score;
}

bool GameUserData::IsMiniGameLaunched(MiniGame miniGame) const
{
    // The fallback 0 makes an unknown minigame read as never launched.
    return Read(mMiniGameLaunched, static_cast<int>(miniGame), 0, "minigame",
                "IsMiniGameLaunched") != 0;
}

void GameUserData::SetMiniGameLaunched(MiniGame miniGame)
{
    Write(mMiniGameLaunched, static_cast<int>(miniGame), 1, "minigame", "SetMiniGameLaunched");
}

float GameUserData::GetMiniGameBest(MiniGame miniGame) const
{
    return Read(mMiniGameBest, static_cast<int>(miniGame), -1.0f, "minigame", "GetMiniGameBest");
}

void GameUserData::SetMiniGameBest(MiniGame miniGame, float result)
{
    Write(mMiniGameBest, static_cast<int>(miniGame), result, "minigame", "SetMiniGameBest");
}

float GameUserData::KeepMiniGameBest(std::optional<MiniGame> miniGame, int32_t rank, float result)
{
    if (!miniGame)
        return -1.0f;
    const float before = GetMiniGameBest(*miniGame);
    // Only ranks 2 and 3 count. The strict < keeps the earlier best on a tie, and isfinite rejects
    // infinities. Example: best -1, rank 2 and result 40 store 40 and return -1.
    if ((rank == 2 || rank == 3) && before < result && std::isfinite(result))
        SetMiniGameBest(*miniGame, result);
    return before;
}

int GameUserData::GetTreatmentStock(int treatment) const
{
    return Read(mTreatmentStock, treatment, 0, "treatment", "GetTreatmentStock");
}

void GameUserData::SetTreatmentStock(int treatment, int stock)
{
    Write(mTreatmentStock, treatment, stock, "treatment", "SetTreatmentStock");
}

bool GameUserData::IsTreatmentStockAdded(int treatment) const
{
    return Read(mTreatmentStockAdded, treatment, 0, "treatment", "IsTreatmentStockAdded") != 0;
}

void GameUserData::SetTreatmentStockAdded(int treatment)
{
    Write(mTreatmentStockAdded, treatment, 1, "treatment", "SetTreatmentStockAdded");
}

bool GameUserData::IsMeditationBonusGiven(int sublevel) const
{
    // The fallback is cast to uint8_t because Read deduces T from both the table and the fallback;
    // a plain 0 would not match.
    return Read(mMeditationBonusGiven, sublevel, uint8_t(0), "Meditation sublevel",
                "IsMeditationBonusGiven") != 0;
}

void GameUserData::AwardMeditationBonus(int sublevel)
{
    // The check is made once here; the loop below then stays within 0 ... sublevel, which lies
    // inside the table.
    if (!InTable(sublevel, kMeditationSublevelCount, "Meditation sublevel", "AwardMeditationBonus"))
        return;
    // Earlier Meditation sublevels are paid too, each at most once. Example: sublevel 2 with only
    // sublevel 0 given adds two steps, raising the bonus by 40.
    for (int passed = 0; passed <= sublevel; ++passed) {
        if (mMeditationBonusGiven[passed] != 0)
            continue;
        mMeditationBonus = static_cast<uint16_t>(mMeditationBonus + kMeditationBonusStep);
        mMeditationBonusGiven[passed] = 1;
    }
}

CustomColorData* GameUserData::GetColorData(DressPart part)
{
    const int index = static_cast<int>(part);
    // The pointer points into this record and lives as long as it does.
    return InTable(index, kDressPartCount, "dress part", "GetColorData") ? &mColors[index]
                                                                         : nullptr;
}

const CustomColorData* GameUserData::GetColorData(DressPart part) const
{
    // Shares the bounds check of the non-const overload; the result is handed back as const.
    return const_cast<GameUserData*>(this)->GetColorData(part);
}

bool GameUserData::IsSwatchUnlocked(int index) const
{
    return Read(mSwatchUnlocked, index, uint16_t(0), "swatch", "IsSwatchUnlocked") != 0;
}

void GameUserData::UnlockSwatch(int index)
{
    Write(mSwatchUnlocked, index, 1, "swatch", "UnlockSwatch");
}

int GameUserData::GetDressDetail(DressPart part) const
{
    return Read(mDressDetail, static_cast<int>(part), uint16_t(0), "dress part", "GetDressDetail");
}

void GameUserData::RaiseDressDetail(uint16_t value)
{
    // The Detail slot is indexed directly because DressPart::Detail (2) lies within the four
    // parts.
    uint16_t& detail = mDressDetail[static_cast<int>(DressPart::Detail)];
    // Only raises the stored variant: a smaller value leaves it as it is.
    detail = std::max(detail, value);
}

int GameUserData::GetVariant(DressPart part) const
{
    return Read(mVariant, static_cast<int>(part), uint16_t(0), "dress part", "GetVariant");
}

void GameUserData::SetVariant(DressPart part, uint16_t variant)
{
    Write(mVariant, static_cast<int>(part), variant, "dress part", "SetVariant");
}

int GameUserData::GetSwatchChoice(DressPart part) const
{
    return Read(mSwatchChoice, static_cast<int>(part), uint16_t(0), "dress part",
                "GetSwatchChoice");
}

void GameUserData::SetSwatchChoice(DressPart part, uint16_t swatch)
{
    Write(mSwatchChoice, static_cast<int>(part), swatch, "dress part", "SetSwatchChoice");
}

bool GameUserData::IsUpgradeBought(int number) const
{
    return Read(mUpgradeBought, number, uint16_t(0), "upgrade", "IsUpgradeBought") != 0;
}

void GameUserData::SetUpgradeBought(int number, bool bought)
{
    Write(mUpgradeBought, number, bought ? 1 : 0, "upgrade", "SetUpgradeBought");
}

void GameUserData::UpdateSeenProgress()
{
    // Compared as unsigned, a negative number ranks above every nonnegative one: a shown value of
    // -1 never counts as below, and a highest value of -1 is above any shown value.
    const auto below = [](int32_t shown, int32_t highest) {
        return static_cast<uint32_t>(shown) < static_cast<uint32_t>(highest);
    };
    // Either coordinate being behind is enough, and both shown values are then replaced together.
    // Example: shown (1, 4) and highest (2, 0) make the shown progress (2, 0) and set the flag.
    if (below(mShownLevel, mHighestLevel) || below(mShownSublevel, mHighestSublevel)) {
        mShownLevel = mHighestLevel;
        mShownSublevel = mHighestSublevel;
        mNewProgress = 1;
    } else if (mHighestLevel != 0 || mHighestSublevel != 0) {
        mNewProgress = 0;
    }
}

} // namespace YOLT::Core
