// The spa bot on the game's own content, as the balance table and the soak use it: it
// plays a day from the loading screen to the results through the player's mouse, the
// day's result is what the saved profile holds, one seed gives one day, and the purchase
// mode before a day is shopped through its real windows.

#include "tools/spabot/bot/SpaBot.h"

#include "game/core/data/GameUserData.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "tests/engine/EngineStateTest.h"
#include "tools/spabot/bot/BotMove.h"
#include "tools/spabot/bot/DayPlayer.h"
#include "tools/spabot/bot/SpaSession.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace YOLT::Velmora {
namespace {

constexpr const char* kGardenRoom = "spa1";
// The garden room's massage table, offered at its second level before the second day.
constexpr const char* kMassageTable = "MassageTable";

class SpaBotTest : public EngineStateTest
{
protected:
    void TearDown() override { mSession.Stop(); }

    void Start(uint32_t seed)
    {
        SpaSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        options.seed = seed;
        std::string error;
        ASSERT_TRUE(mSession.Start(options, error)) << error;
    }

    DayResult Play(SpaBot& bot, int32_t day)
    {
        return DayPlayer(mSession, bot).Play(TString(kGardenRoom), day);
    }

    static Core::GameUserData& Record() { return Core::BaseGame::Instance()->GetUserData(); }

    SpaSession mSession;
};

// Looks at the massage table on each of the bot's turns: its upgrade state and picture.
class LookAtTheTable final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& /*hands*/) override
    {
        for (Station* station : level.GetStations()) {
            if (station->GetName() == TString(kMassageTable)) {
                states.insert(station->GetUpgradeState());
                pictures.insert(station->GetLoadedPictureName().CStr());
            }
        }
    }

    std::set<int> states;
    std::set<std::string> pictures;
};

void ExpectFinished(const DayResult& result)
{
    EXPECT_TRUE(result.finished) << result.error;
    EXPECT_TRUE(result.error.empty()) << result.error;
}

TEST_F(SpaBotTest, TheBotPlaysTheFirstDayToARankAndTheSavedProfileHoldsIt)
{
    Start(1);
    SpaBot bot = SpaBot::MakeFull();
    const DayResult result = Play(bot, 1);
    ExpectFinished(result);
    EXPECT_GE(result.rank, 2);
    EXPECT_GE(result.score, result.minimumScore);
    EXPECT_GT(result.served, 0);
    EXPECT_GT(result.drags, 0);
    EXPECT_GE(result.answered, 1) << "the day's opening story was read";

    const Core::GameUserData played = Record();
    EXPECT_EQ(played.GetSublevelState(0, 0),
              result.rank >= 3 ? Core::GameUserData::kPassedExpert : Core::GameUserData::kPassed);
    EXPECT_FLOAT_EQ(played.GetBestScore(0, 0), result.score);
    // What the profile file holds is what the day left in memory.
    Core::UserManager::Instance().LoadUserData();
    const Core::GameUserData& saved = Record();
    EXPECT_EQ(saved.GetSublevelState(0, 0), played.GetSublevelState(0, 0));
    EXPECT_FLOAT_EQ(saved.GetBestScore(0, 0), played.GetBestScore(0, 0));
    EXPECT_FLOAT_EQ(saved.GetMoney(), played.GetMoney());
    EXPECT_FLOAT_EQ(saved.GetEarnings(), played.GetEarnings());
    EXPECT_EQ(saved.GetHighestSublevel(), played.GetHighestSublevel());
}

TEST_F(SpaBotTest, OneSeedGivesTheSameDayTwice)
{
    DayResult days[2];
    for (DayResult& day : days) {
        Start(7);
        SpaBot bot = SpaBot::MakeFull();
        day = Play(bot, 1);
        mSession.Stop();
        ExpectFinished(day);
    }
    EXPECT_FLOAT_EQ(days[0].score, days[1].score);
    EXPECT_EQ(days[0].served, days[1].served);
    EXPECT_EQ(days[0].angry, days[1].angry);
    EXPECT_EQ(days[0].drags, days[1].drags);
    EXPECT_EQ(days[0].clicks, days[1].clicks);
    EXPECT_EQ(days[0].gameMs, days[1].gameMs);
}

TEST_F(SpaBotTest, TheBotBuysTheRecommendedUpgradeAndTheNextDayShowsIt)
{
    Start(1);
    SpaBot bot = SpaBot::MakeFull();
    const DayResult first = Play(bot, 1);
    ExpectFinished(first);
    EXPECT_EQ(first.bought, 0) << "nothing is offered before the first day";
    const float money = Record().GetMoney();
    EXPECT_FLOAT_EQ(money, first.score);
    ASSERT_GE(money, 120.0f) << "the first day pays for the table";

    auto look = std::make_unique<LookAtTheTable>();
    LookAtTheTable& table = *look;
    bot.AddMove(std::move(look));
    const DayResult second = Play(bot, 2);
    ExpectFinished(second);
    EXPECT_EQ(second.bought, 1);
    EXPECT_EQ(table.states, std::set<int>{2}) << "the table stands at its second level all day";
    for (const std::string& picture : table.pictures)
        EXPECT_NE(picture.find("/2"), std::string::npos) << picture;

    int state = 0;
    ASSERT_TRUE(Core::UpgradeRegistry::Instance().GetBoughtState(Record(), kMassageTable, state));
    EXPECT_EQ(state, 2);
    Core::UserManager::Instance().LoadUserData();
    state = 0;
    ASSERT_TRUE(Core::UpgradeRegistry::Instance().GetBoughtState(Record(), kMassageTable, state))
        << "the purchase is in the saved profile";
    EXPECT_EQ(state, 2);
    ASSERT_GE(second.rank, 2);
    EXPECT_FLOAT_EQ(Record().GetMoney(), money - 120.0f + second.score) << "paid, then earned";
}

} // namespace
} // namespace YOLT::Velmora
