// The journey through the whole game on the game's own content, from a player's record a
// few days before the end: from the main menu through the level selector, the last
// level's remaining days are played in order through their buttons (the shop before
// each), and the last one leads to the ending comic, read page by page and left for the
// main menu, which then offers the ending. And a record with every day won but no ending
// seen is a journey that stalls at once, saying why.

#include "tools/spabot/bot/runs/Journey.h"

#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"
#include "tools/spabot/bot/runs/JourneyLine.h"
#include "tools/spabot/bot/runs/SelectorVisit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Core::GameUserData;

constexpr int kLastLevel = GameUserData::kLevelCount - 1;
constexpr int kLastDay = GameUserData::kSublevelCount - 1;

class JourneyTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        SpaSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        options.seed = 3;
        std::string error;
        ASSERT_TRUE(mSession.Start(options, error)) << error;
    }
    void TearDown() override { mSession.Stop(); }

    // The saved record of a player who won every day before the last level's day
    // (from 0), with money to shop with; the side bar stays empty (its minigames' tiers
    // would come first), so the journey goes straight on to the days.
    static void WinDaysBefore(int day)
    {
        GameUserData& record = Core::BaseGame::Instance()->GetUserData();
        for (int level = 0; level <= kLastLevel; ++level) {
            for (int sublevel = 0; sublevel <= kLastDay; ++sublevel) {
                if (level == kLastLevel && sublevel >= day)
                    break;
                record.SetSublevelState(level, sublevel, GameUserData::kPassed);
                record.SetBestScore(level, sublevel, 1000.0f);
            }
        }
        if (day <= kLastDay)
            record.SetSublevelState(kLastLevel, day, GameUserData::kPlayable);
        record.OnNotifyNewSublevelReached(kLastLevel, day <= kLastDay ? day : kLastDay);
        record.SetIncenseStock(5);
        record.SetMoney(3000.0f);
        record.SetEarnings(30000.0f);
        record.UpdateSeenProgress();
        Core::UserManager::Instance().SaveUserData(record);
    }

    SpaSession mSession;
};

// From the last level's fourth day: its last two days in order, each won (the wardrobe
// visited between them when a day unlocked something), then the ending comic's pages one
// by one and the main menu, which offers the ending from then on.
TEST_F(JourneyTest, FromAFewDaysBeforeTheEndItPlaysOnToTheEndingComic)
{
    WinDaysBefore(kLastDay - 1);
    SpaBot bot = SpaBot::MakeFull();
    MiniGamePlayers players;
    Journey journey(mSession, bot, players);
    std::vector<std::string> days;
    std::vector<std::string> moments;
    journey.SetReport([&](const DayResult& result) {
        if (result.via.empty() && result.key != SelectorVisit::kWardrobe)
            days.push_back(std::string(result.key.CStr()) + ":" + std::to_string(result.day) +
                           (result.rank >= 2 ? "" : " lost"));
        std::printf("%s\n", JourneyLine(result).c_str());
    });
    journey.SetMoment([&](const std::string& name) { moments.push_back(name); });
    std::string error;
    ASSERT_TRUE(journey.Play(error)) << error;
    EXPECT_EQ(days, (std::vector<std::string>{"spa10:4", "spa10:5"}));
    EXPECT_EQ(journey.GetDaysPlayed(), 2);
    const GameUserData& record = Core::BaseGame::Instance()->GetUserData();
    EXPECT_GE(record.GetSublevelState(kLastLevel, kLastDay), GameUserData::kPassed);
    EXPECT_NE(journey.GetEnding().find("3 pages"), std::string::npos) << journey.GetEnding();
    EXPECT_EQ(moments, (std::vector<std::string>{"ending_page1", "ending_page2", "ending_page3",
                                                 "ending_menu"}));
}

// A record with every day won whose ending never came (a player's file from before the
// last day counted, say) leaves the selector marking a won day: the journey stops there
// and says so instead of playing it again and again.
TEST_F(JourneyTest, WithEveryDayWonAndNoEndingItStallsSayingSo)
{
    WinDaysBefore(kLastDay + 1);
    SpaBot bot = SpaBot::MakeFull();
    MiniGamePlayers players;
    Journey journey(mSession, bot, players);
    std::string error;
    EXPECT_FALSE(journey.Play(error));
    EXPECT_NE(error.find("every day is won"), std::string::npos) << error;
    EXPECT_EQ(journey.GetDaysPlayed(), 0);
    EXPECT_TRUE(journey.GetEnding().empty());
}

} // namespace
} // namespace YOLT::Velmora
