// The player's progress as the game reads it back: arbitrary bytes loaded as the
// preferences file (with the game's key) behind the player manager, every player of it
// made current in turn with its progress record loaded, and the high-score table read;
// then the same bytes, cut or padded to a record's size, read as one record directly.
// Each record is then used the way the game uses it, with its own stored numbers as the
// indices: the selector's states and best scores at the highest day reached, the tip
// after the stored one, the minigames' tiers for the highest level, the dress parts, a
// day's result stored into it. Whatever the file holds must neither crash nor read
// outside the record, and a record must survive being written and read back unchanged.
// Seeds: fuzz/corpus/progress_record/, written by tools/make-fuzz-seeds.
#include "engine/foundation/prefs/TPrefs.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/minigames/mixer/MixerTier.h"
#include "game/shell/MiniGameDifficultyTable.h"
#include "game/spa/level/LevelResult.h"
#include "game/spa/ui/WndLevelStats.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using YOLT::Core::GameUserData;
using DressPart = GameUserData::DressPart;

constexpr const char* kKey = "tqzrwvxkMJHP";
// A file with more players than this has its first ones read.
constexpr int kMostPlayers = 8;

void RoundTrip(const GameUserData& record)
{
    const std::vector<uint8_t> bytes = record.ToBytes();
    if (bytes.size() != GameUserData::kRecordSize)
        std::abort();
    const std::optional<GameUserData> again = GameUserData::FromBytes(bytes.data(), bytes.size());
    if (!again || again->ToBytes() != bytes)
        std::abort();
}

// The number after n; the largest stays itself.
int After(int n)
{
    return n < std::numeric_limits<int>::max() ? n + 1 : n;
}

void Use(GameUserData record)
{
    RoundTrip(record);
    const int level = record.GetHighestLevel();
    const int sublevel = record.GetHighestSublevel();
    (void)record.GetSublevelState(level, sublevel);
    (void)record.IsSublevelPlayable(level, sublevel);
    (void)record.GetBestScore(level, sublevel);
    (void)record.IsSublevelPlayable(record.GetNewLevel(), 0);
    record.SetTipIndex(YOLT::Velmora::WndLevelStats::NextTipIndex(record.GetTipIndex()));
    (void)YOLT::MixerMinigame::TierForHighestLevel(level);
    const YOLT::Core::MiniGameDifficultyTable tiers;
    for (const char* game : {"MeditationMiniGame", "Mixer", "Sandalwood"})
        (void)tiers.GetTier(game, level);
    for (int game = -1; game <= GameUserData::kMiniGameCount; ++game) {
        (void)record.IsMiniGameLaunched(static_cast<YOLT::Core::MiniGame>(game));
        (void)record.GetMiniGameBest(static_cast<YOLT::Core::MiniGame>(game));
    }
    for (int treatment = -1; treatment <= GameUserData::kTreatmentCount; ++treatment) {
        (void)record.GetTreatmentStock(treatment);
        (void)record.IsTreatmentStockAdded(treatment);
    }
    for (int part = 0; part < GameUserData::kDressPartCount; ++part) {
        const auto dress = static_cast<DressPart>(part);
        const int variant = record.GetVariant(dress);
        const int swatch = record.GetSwatchChoice(dress);
        (void)record.IsSwatchUnlocked(part * GameUserData::kSwatchesPerPart + swatch);
        (void)record.IsSwatchUnlocked(variant);
        (void)record.GetDressDetail(dress);
        (void)record.GetColorData(dress);
    }
    (void)record.IsUpgradeBought(record.GetIncenseStock());
    (void)record.IsMeditationBonusGiven(record.GetMeditationBonus());
    record.UpdateSeenProgress();
    record.OnNotifyNewSublevelReached(level, sublevel);

    // A day won at the highest place reached, and one at the place after it.
    YOLT::Velmora::LevelResult won;
    won.rank = 3;
    won.score = record.GetMoney();
    won.level = level;
    won.sublevel = sublevel;
    won.nextLevel = After(level);
    won.colorSwatch = static_cast<int16_t>(record.GetSwatchChoice(DressPart::Dress));
    won.dressDetail = static_cast<int16_t>(record.GetDressDetail(DressPart::Detail));
    won.script = "fuzz";
    (void)YOLT::Velmora::ApplyLevelResult(record, won);
    won.sublevel = After(sublevel);
    (void)YOLT::Velmora::ApplyLevelResult(record, won);
    RoundTrip(record);
}

void ReadPreferences(const uint8_t* data, size_t size)
{
    auto prefs = std::make_unique<TPrefs>(false, kKey, "velmora");
    prefs->LoadFromBytes(data, size);
    YOLT::Core::UserManager users(std::move(prefs));
    GameUserData attached;
    users.AttachUserData(&attached);
    const int count = std::min(users.UserCount(), kMostPlayers);
    for (int player = 0; player < count; ++player) {
        users.ChangeUser(player);
        users.LoadUserData();
        Use(attached);
        if (const std::optional<GameUserData> read = users.ReadUserData())
            Use(*read);
        (void)users.GetSoundVolume();
        (void)users.GetMusicVolume();
        (void)users.FirstTimePlayed();
    }
    users.LoadHighScores();
    for (const YOLT::Core::HighScoreEntry& entry : users.GetHighScores())
        (void)users.FindHighScoreSlot(entry.GetScore());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadPreferences(data, size);
    std::vector<uint8_t> record(GameUserData::kRecordSize, 0);
    if (size > 0)
        std::memcpy(record.data(), data, std::min(size, record.size()));
    if (const std::optional<GameUserData> read =
            GameUserData::FromBytes(record.data(), record.size()))
        Use(*read);
    else
        std::abort();
    return 0;
}
