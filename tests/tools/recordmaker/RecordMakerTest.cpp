// recordmaker as a screenshot script uses it: the record it writes into a data folder is
// the one the game then reads for that player.

#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "tests/tools/ToolTest.h"
#include "tools/support/session/GameSession.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using YOLT::Core::GameUserData;
using YOLT::Velmora::GameSession;

using RecordMakerTest = ToolTest;

// The record the game reads from data for player.
GameUserData ReadRecord(const std::string& data, const char* player)
{
    GameSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    options.data = data;
    options.player = player;
    GameSession session;
    std::string error;
    EXPECT_TRUE(session.Start(options, error)) << error;
    if (YOLT::Core::BaseGame::Instance() == nullptr)
        return GameUserData();
    YOLT::Core::UserManager::Instance().LoadUserData();
    const GameUserData record = YOLT::Core::BaseGame::Instance()->GetUserData();
    session.Stop();
    return record;
}

TEST_F(RecordMakerTest, TheGameReadsThePlayersRecordAsWritten)
{
    const std::string data = (mFolder / "data").string();
    const TToolResult made =
        Run("recordmaker", {"--data", data, "--player", "Anna", "--won", "7", "--expert", "2",
                            "--money", "300", "--wardrobe", "2"});
    ASSERT_EQ(made.mStatus, 0) << made.mErr;

    const GameUserData record = ReadRecord(data, "Anna");
    const struct
    {
        int level;
        int sublevel;
        int state;
    } cases[] = {{0, 0, GameUserData::kPassedExpert}, {0, 1, GameUserData::kPassedExpert},
                 {0, 2, GameUserData::kPassed},       {1, 1, GameUserData::kPassed},
                 {1, 2, GameUserData::kPlayable},     {1, 3, GameUserData::kLocked},
                 {9, 4, GameUserData::kLocked}};
    for (const auto& day : cases)
        EXPECT_EQ(record.GetSublevelState(day.level, day.sublevel), day.state)
            << day.level << "_" << day.sublevel;
    EXPECT_EQ(record.GetHighestLevel(), 1);
    EXPECT_EQ(record.GetHighestSublevel(), 2);
    EXPECT_FLOAT_EQ(record.GetMoney(), 300.0f);
    // The wardrobe: the detail's variants up to 2, every swatch of every item.
    EXPECT_EQ(record.GetDressDetail(GameUserData::DressPart::Detail), 2);
    EXPECT_EQ(record.GetDressDetail(GameUserData::DressPart::Dress), 0);
    for (int swatch = 0; swatch < GameUserData::kDressPartCount * GameUserData::kSwatchesPerPart;
         ++swatch)
        EXPECT_TRUE(record.IsSwatchUnlocked(swatch)) << swatch;
}

TEST_F(RecordMakerTest, WonDaysStopAtTheMapsEndAndExpertAtTheWonOnes)
{
    const std::string data = (mFolder / "data").string();
    ASSERT_EQ(Run("recordmaker", {"--data", data, "--won", "50"}).mStatus, 0);
    EXPECT_EQ(Run("recordmaker", {"--data", data, "--won", "51"}).mStatus, 2);
    EXPECT_EQ(Run("recordmaker", {"--data", data, "--won", "3", "--expert", "4"}).mStatus, 2);
    EXPECT_EQ(Run("recordmaker", {"--data", data, "--wardrobe", "4"}).mStatus, 2);
    EXPECT_EQ(Run("recordmaker", {"--data", data, "--new-level", "maybe"}).mStatus, 2);
}

std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A record the player file could not take is a failure, never reported as made.
TEST_F(RecordMakerTest, ARecordThatCannotBeSavedIsAFailure)
{
    const std::string data = (mFolder / "data").string();
    ASSERT_EQ(Run("recordmaker", {"--data", data, "--player", "Anna"}).mStatus, 0);
    // The save's temporary file cannot be made where a folder (not empty) stands.
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.path().filename() == "prefs.dat")
            file = entry.path();
    ASSERT_FALSE(file.empty());
    std::filesystem::create_directories(file.string() + ".tmp/in");
    const std::string before = Bytes(file);

    const TToolResult made = Run("recordmaker", {"--data", data, "--player", "Anna", "--won", "3"});
    EXPECT_EQ(made.mStatus, 1);
    EXPECT_NE(made.mErr.find("could not be saved"), std::string::npos) << made.mErr;
    EXPECT_EQ(made.mOut, "");
    EXPECT_EQ(Bytes(file), before);
}

// With --new-level yes, a newest day that is a level's first is that level's newly
// unlocked one (its button opens the level's story); any other newest day is not.
TEST_F(RecordMakerTest, ANewLevelIsMarkedOnlyOnItsFirstDay)
{
    const struct
    {
        const char* won;
        int newLevel;
    } cases[] = {{"10", 2}, {"7", 0}, {"0", 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.won);
        const std::string data = (mFolder / (std::string("data") + test.won)).string();
        const TToolResult made = Run("recordmaker", {"--data", data, "--player", "Anna", "--won",
                                                     test.won, "--new-level", "yes"});
        ASSERT_EQ(made.mStatus, 0) << made.mErr;
        EXPECT_EQ(ReadRecord(data, "Anna").GetNewLevel(), test.newLevel);
    }
}

} // namespace
