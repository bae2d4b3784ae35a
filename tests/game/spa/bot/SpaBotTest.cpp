// The spa bot on the game's own content, as the balance table and the soak use it: it
// plays a day from the loading screen to the results through the player's mouse, the
// day's result is what the saved profile holds, one seed gives one day, the first day's
// tutorial is followed to its end (the treatment table served with a jar) or skipped,
// and the purchase mode before a day is shopped through its real windows.

#include "tools/spabot/bot/day/SpaBot.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/image/TImageDecodeCounts.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundStream.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/SoundTypeMap.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/ApplyTreatments.h"
#include "tools/spabot/bot/day/BotMove.h"
#include "tools/spabot/bot/day/CallStaff.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/SeatCustomers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

constexpr const char* kGardenRoom = "spa1";
// The garden room's massage table, offered at its second level before the second day.
constexpr const char* kMassageTable = "MassageTable";
constexpr const char* kMenuMusic = "audio/music/music_menu.ogg";

std::shared_ptr<TSound> MenuMusic()
{
    return TSound::Get(&TPlatform::GetInstance()->GetAssetManager(), kMenuMusic, true,
                       Core::SoundTypeMap::kMusicGroup);
}

// The menu music is alone on the game's music stack, with one playback that plays.
void ExpectTheMenuMusicAlone()
{
    const Core::BGMManager& music = Core::BaseGame::Instance()->GetMusic();
    const std::shared_ptr<TSound> menu = MenuMusic();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(music.GetDepth(), 1u);
    EXPECT_EQ(music.GetTop(), menu);
    int playing = 0;
    for (const auto& instance : menu->GetData().GetInstances()) {
        if (instance->GetStream() != nullptr && !instance->GetStream()->IsPaused())
            ++playing;
    }
    EXPECT_EQ(playing, 1);
}

class SpaBotTest : public EngineStateTest
{
protected:
    void TearDown() override { mSession.Stop(); }

    void Start(uint32_t seed, const char* content = VELMORA_BINARY_DIR)
    {
        SpaSession::Options options;
        options.content = content;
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

// Watches the tutorial on each of the bot's turns: the steps it shows, the kinds of the
// stations its customer takes and the jars the treatment tables get. Played before the
// other moves, it sees what the last update showed.
class WatchTheLesson final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& /*hands*/) override
    {
        const TutorialManager* tutorial = level.GetTutorialManager();
        if (tutorial == nullptr)
            return;
        ++turns;
        if (tutorial->GetOpenStep() > 0)
            steps.insert(tutorial->GetOpenStep());
        const Core::Entity* pupil = level.GetTutorialCustomer();
        for (Station* station : level.GetStations()) {
            if (pupil != nullptr && station->GetCustomer() == pupil)
                kinds.insert(station->GetKind());
            if (const Treatment* jar = Core::KindCast<Treatment>(station->GetSupplyItem()))
                jars.insert(jar->GetType());
        }
    }

    int32_t turns = 0;
    std::set<int> steps;
    std::set<StationKind> kinds;
    std::set<int32_t> jars;
};

// Looks at the music on each of the bot's turns: the top of the music stack, and how
// deep the stack is.
class ListenToTheMusic final : public BotMove
{
public:
    void Play(BaseLevel& /*level*/, BotHands& /*hands*/) override
    {
        const Core::BGMManager& music = Core::BaseGame::Instance()->GetMusic();
        tops.insert(music.GetTop().get());
        depths.insert(music.GetDepth());
    }

    std::set<const TSound*> tops;
    std::set<size_t> depths;
};

// The headline of a won day's results, for the rank it was won with.
std::string WonHeadline(int32_t rank)
{
    return TPlatform::LocalText(rank >= 3 ? "you_won_expert" : "you_won").CStr();
}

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
    EXPECT_EQ(result.headline, WonHeadline(result.rank));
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

TEST_F(SpaBotTest, TheBotFollowsTheFirstDaysTutorialToItsEndAndTheDayGoesOn)
{
    Start(1);
    // The full bot's moves, after a look at what the last update showed.
    SpaBot bot;
    auto watch = std::make_unique<WatchTheLesson>();
    WatchTheLesson& lesson = *watch;
    bot.AddMove(std::move(watch));
    bot.AddMove(std::make_unique<CallStaff>());
    bot.AddMove(std::make_unique<SeatCustomers>());
    bot.AddMove(std::make_unique<ApplyTreatments>());
    const DayResult result = Play(bot, 1);
    ExpectFinished(result);
    EXPECT_TRUE(result.tutorialDone) << "the level records the tutorial done";
    EXPECT_GE(result.answered, 3) << "the story, the tutorial's welcome and its end";
    EXPECT_GE(result.rank, 2);
    EXPECT_GE(result.score, result.minimumScore);
    EXPECT_EQ(result.headline, WonHeadline(result.rank));
    EXPECT_GT(result.served, 0);

    // Its customer went through every station of her plan, the treatment table served
    // with a jar from the shelf.
    EXPECT_GT(lesson.turns, 0);
    for (StationKind kind :
         {StationKind::WaitingChair, StationKind::ChangingRoomIn, StationKind::MassageTable,
          StationKind::TreatmentTable, StationKind::Shower, StationKind::ChangingRoomOut,
          StationKind::CashRegister})
        EXPECT_EQ(lesson.kinds.count(kind), 1u) << "station kind " << ToNumber(kind);
    EXPECT_EQ(lesson.jars.size(), 1u);
    // The steps the bot waits on: the first drag, the massage table's call, the
    // treatment table's call and its jar, what the customer made of the jar, the till.
    for (int step : {1, 5, 9, 10, 19})
        EXPECT_EQ(lesson.steps.count(step), 1u) << "step " << step;
    EXPECT_EQ(lesson.steps.count(11) + lesson.steps.count(12) + lesson.steps.count(13), 1u)
        << "one answer to the jar";
}

TEST_F(SpaBotTest, ToldToSkipTheTutorialTheBotStillPlaysTheFirstDay)
{
    Start(1);
    SpaBot bot = SpaBot::MakeFull();
    auto watch = std::make_unique<WatchTheLesson>();
    WatchTheLesson& lesson = *watch;
    bot.AddMove(std::move(watch));
    DayPlayer player(mSession, bot);
    player.SetSkipTutorial(true);
    const DayResult result = player.Play(TString(kGardenRoom), 1);
    ExpectFinished(result);
    EXPECT_TRUE(result.tutorialDone) << "skipped counts as done";
    EXPECT_TRUE(lesson.steps.empty()) << "no step was shown";
    EXPECT_TRUE(lesson.jars.empty());
    EXPECT_GE(result.rank, 2);
    EXPECT_GT(result.served, 0);
    EXPECT_EQ(Record().GetSublevelState(0, 0),
              result.rank >= 3 ? Core::GameUserData::kPassedExpert : Core::GameUserData::kPassed);
}

// Day after day the loading screen hands over to the game window it loaded and the day's
// end to the screen after it: the dialog flow serves each in the place of the one before
// and never waits any deeper (a deeper wait each day would end the flow's stack).
TEST_F(SpaBotTest, DaysBackToBackLeaveTheDialogFlowNoDeeper)
{
    Start(1);
    SpaBot bot = SpaBot::MakeFull();
    TScript* script = Core::WindowScript::Get();
    ASSERT_NE(script, nullptr);
    std::vector<double> waits;
    for (int day = 0; day < 3; ++day) {
        ExpectFinished(Play(bot, 1));
        // The waits in progress, and the closings no wait has taken yet.
        script->DoLuaString("gTestWaits = table.getn(gModalWaits or {})"
                            " for _ in gClosedWindows do gTestWaits = gTestWaits + 1000 end");
        waits.push_back(script->GetGlobalNumber("gTestWaits"));
    }
    EXPECT_EQ(waits, std::vector<double>(3, waits.front()));
}

// A day reads each picture once, however often it shows it and whatever name the game or
// the asset list gives it: what the loading screen and the day load stays until the day
// ends, and nothing stays past that. Two days in a row, the second with its purchase mode.
TEST_F(SpaBotTest, EachDayDecodesAPictureOnceAndKeepsNothingPastItsEnd)
{
    Start(1);
    SpaBot bot = SpaBot::MakeFull();
    for (int32_t day : {1, 2}) {
        SCOPED_TRACE(day);
        TImageDecodeCounts::Get().Reset();
        ExpectFinished(Play(bot, day));
        const TImageDecodeCounts& decodes = TImageDecodeCounts::Get();
        EXPECT_GT(decodes.GetCounts().size(), 50u) << "the day's pictures are counted";
        for (const auto& [file, count] : decodes.GetCounts())
            EXPECT_EQ(count, 1) << file.CStr();
        EXPECT_EQ(Core::BaseGame::Instance()->GetAssetMaps().GetRetainer(), nullptr);
    }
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

// The purchase mode before the fixture's second day opens with a story page: the bot reads
// it, shops with what money it has (none, or enough for the massage table) and ends the
// mode, and the day is played to its results.
TEST_F(SpaBotTest, TheBotPlaysADayWhoseShopHasAStory)
{
    const struct
    {
        float money;
        int32_t bought;
    } cases[] = {{0.0f, 0}, {500.0f, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.money);
        Start(1, VELMORA_STORYSHOP_CONTENT);
        Record().SetMoney(test.money);
        SpaBot bot = SpaBot::MakeFull();
        const DayResult result = Play(bot, 2);
        ExpectFinished(result);
        EXPECT_EQ(result.answered, 1) << "the purchase story";
        EXPECT_EQ(result.bought, test.bought);
        EXPECT_GT(result.served, 0);
        mSession.Stop();
    }
}

// The main menu plays the menu music; the day started over it sets its own music outright
// and takes it along when it ends; the level selector after the day brings the menu music
// back, and it plays on, alone on the stack, once the player is back at the main menu.
TEST_F(SpaBotTest, TheFrontEndsMusicComesBackAfterADay)
{
    Start(1);
    for (int i = 0; i < 10; ++i)
        mSession.Update();
    // Held for the whole test, so that it stays the one sound of that file.
    const std::shared_ptr<TSound> menu = MenuMusic();
    {
        SCOPED_TRACE("the main menu");
        ExpectTheMenuMusicAlone();
    }
    SpaBot bot = SpaBot::MakeFull();
    auto listen = std::make_unique<ListenToTheMusic>();
    ListenToTheMusic& music = *listen;
    bot.AddMove(std::move(listen));
    ExpectFinished(Play(bot, 1));
    EXPECT_EQ(music.depths, std::set<size_t>{1}) << "the day's music replaced the menu's";
    EXPECT_FALSE(music.tops.empty());
    EXPECT_EQ(music.tops.count(nullptr), 0u);
    EXPECT_EQ(music.tops.count(menu.get()), 0u);

    // The day's level is gone; the level selector fades in.
    const auto topWith = [](const char* child) -> TModalWindow* {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild(child) != nullptr ? top : nullptr;
    };
    for (int i = 0; i < 1000 && topWith("WndLevelSelectorX") == nullptr; ++i)
        mSession.Update();
    TModalWindow* after = topWith("WndLevelSelectorX");
    ASSERT_NE(after, nullptr);
    {
        SCOPED_TRACE("the level selector after the day");
        ExpectTheMenuMusicAlone();
    }
    mSession.Click(*after->FindChild("btnMenu"));
    for (int i = 0; i < 1000 && topWith("WndMainMenu") == nullptr; ++i)
        mSession.Update();
    ASSERT_NE(topWith("WndMainMenu"), nullptr) << "back at the main menu";
    for (int i = 0; i < 10; ++i)
        mSession.Update();
    SCOPED_TRACE("the main menu again");
    ExpectTheMenuMusicAlone();
}

} // namespace
} // namespace YOLT::Velmora
