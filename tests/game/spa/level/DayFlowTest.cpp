// A spa day from its start to its results on the spa harness: the garden's second day
// (minimum 150, expert 300) shortened to two seconds, with small stand-ins of the game's
// window scripts (a start message that closes itself after 100 ms, a time-up banner that
// counts itself, a results window and a story window that closes itself) served by a
// dialog flow that only waits, as the game's main loop script serves them.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/math/TRect.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowSpider.h"
#include "game/core/activity/SandClock.h"
#include "game/core/activity/ScoreRecord.h"
#include "game/core/data/GameUserData.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/sound/BGMManager.h"
#include "game/core/widgets/YoltText.h"
#include "game/spa/customers/kinds/CustomerHippie.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/level/LastGuestsNotice.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/reminders/WindowReminderView.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/ui/ScoreBar.h"
#include "game/spa/ui/WndLevelStats.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/game/spa/support/FixtureFile.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

constexpr int kDaySeconds = 2;
constexpr int kUpdatesPerSecond = 125;

using Testing::FixtureFile;

// A file of the game's content: its source (a script), or the build's (a picture).
std::string GameFile(const std::string& path, bool built)
{
    std::ifstream in(std::string(built ? VELMORA_BINARY_DIR : VELMORA_SOURCE_DIR) + "/assets/" +
                         path,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The notes (windows "WndReminder") in a window's subtree.
class NoteCollector : public TWindowSpider
{
public:
    bool Visit(TWindow* window) override
    {
        if (window->GetName() == TString(WindowReminderView::kWindowName))
            notes.push_back(window);
        window->ForEachChild(*this);
        return true;
    }
    std::vector<TWindow*> notes;
};

// A short music file of one tone.
std::string Music(double frequency)
{
    TToneSpec tone;
    tone.seconds = 0.5;
    tone.frequency = frequency;
    return MakeToneOgg(tone);
}

SpaHarness::Options DayOptions(bool withStory, int seconds = kDaySeconds)
{
    SpaHarness::Options options;
    std::string properties = FixtureFile("scripts/activities/activityinitialization.lua");
    properties += "\ngardenProps.sub2.duration = " + std::to_string(seconds) + "\n";
    if (withStory)
        properties += "gardenProps.sub2.entryStory = 'scripts/stories/entry.lua'\n";
    options.content = {
        {"scripts/mainloop.lua", "return function() while true do WaitForMessage() end end"},
        {"scripts/activities/activityinitialization.lua", properties},
        {"scripts/windows/wndmessage.lua",
         "MakeDialog { WndMessage { name = 'startMessage', x = 0, y = 0, w = 100, h = 100,"
         " countDown = 100 } }"},
        {"scripts/windows/wndstoryactivity.lua",
         "MakeDialog { WndMessage { name = 'story', x = 0, y = 0, w = 100, h = 100,"
         " countDown = 100, resetTimer = 0 } }"},
        {"scripts/stories/entry.lua", "gEntryStoryRuns = (gEntryStoryRuns or 0) + 1"},
        {"scripts/windows/wndspatimeup.lua", "gTimeUpBanners = (gTimeUpBanners or 0) + 1"},
        {"audio/music/garden.ogg", Music(220.0)},
        {"audio/music/music_custom.ogg", Music(330.0)},
        {"scripts/windows/wndlevelstats.lua",
         "MakeDialog { WndLevelStats { name = 'WndLevelStats', x = 0, y = 0, w = 800, h = 600,"
         " YoltText { name = 'txtServedCustomers', x = 0, y = 0, w = 50, h = 20, label = '' },"
         " YoltText { name = 'txtAngryCustomers', x = 0, y = 20, w = 50, h = 20, label = '' },"
         " YoltText { name = 'txtSentHomeCustomers', x = 60, y = 20, w = 50, h = 20,"
         " label = '' },"
         " Bitmap { name = 'btnRetry', x = 0, y = 40, w = 10, h = 10 } } }"},
    };
    return options;
}

class DayFlowTest : public EngineStateTest
{
protected:
    bool Start(bool withStory = false) { return Start(DayOptions(withStory)); }
    bool Start(const SpaHarness::Options& options)
    {
        if (!mScene.Start(options))
            return false;
        mLevel = &mScene.Level();
        TWindowManager& windows = mScene.Harness().Engine().Windows();
        return windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua");
    }

    int ScriptNumber(const char* global)
    {
        TScript& script = mScene.Harness().Engine().WindowScript();
        script.DoLuaString(TString("return ") + global + " or 0", -1, 1);
        return static_cast<int>(script.PopNumber());
    }

    TModalWindow* TopModal() { return mScene.Harness().Engine().Windows().GetTopModal(); }
    bool GameWindowOnTop()
    {
        return TopModal() == mScene.Harness().Engine().Windows().GetRootWindow();
    }

    WndLevelStats* ResultsWindow()
    {
        return KindCast<WndLevelStats>(TopModal()->FindChild("WndLevelStats"));
    }

    // Updates until the start message closed and the day runs.
    void RunIntoTheDay()
    {
        mScene.Harness().RunUpdates(1);
        ASSERT_TRUE(mLevel->IsRunning());
        ASSERT_TRUE(mScene.RunUntil([this] { return GameWindowOnTop(); }, 100));
    }

    void RunPastTheTime() { mScene.Harness().RunUpdates(kDaySeconds * kUpdatesPerSecond + 20); }

    CustomerScene mScene;
    BaseLevel* mLevel = nullptr;
};

TEST_F(DayFlowTest, WithoutAnEntryStoryTheDayStartsOnTheFirstUpdateWithItsMessage)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(mLevel->IsRunning());
    mScene.Harness().RunUpdates(1);
    EXPECT_TRUE(mLevel->IsRunning());
    mScene.Harness().RunUpdates(1);
    EXPECT_NE(TopModal()->FindChild("startMessage"), nullptr);
    EXPECT_EQ(mLevel->GetRemaining(), kDaySeconds);
    EXPECT_EQ(ScriptNumber("gEntryStoryRuns"), 0);
}

TEST_F(DayFlowTest, AnEntryStoryComesFirstAndTheDayStartsAfterIt)
{
    ASSERT_TRUE(Start(true));
    mScene.Harness().RunUpdates(1);
    EXPECT_FALSE(mLevel->IsRunning());
    EXPECT_TRUE(mLevel->IsStoryShown());
    EXPECT_EQ(ScriptNumber("gEntryStoryRuns"), 1);
    mScene.Harness().RunUpdates(1);
    EXPECT_NE(TopModal()->FindChild("story"), nullptr);
    ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->IsRunning(); }, 200));
    EXPECT_EQ(ScriptNumber("gEntryStoryRuns"), 1) << "the story is offered once";
}

TEST_F(DayFlowTest, TimeUpShowsTheBannerAtOnceAndTheResultsOnceTheLastCustomerLeft)
{
    ASSERT_TRUE(Start());
    RunIntoTheDay();
    CustomerTestDouble& customer = mScene.AddCustomer();
    mLevel->AddEarnings(180.0f, 20.0f);
    RunPastTheTime();
    EXPECT_TRUE(mLevel->IsTimeUpShown());
    EXPECT_EQ(ScriptNumber("gTimeUpBanners"), 1);
    EXPECT_FALSE(mLevel->AreResultsShown()) << "a customer is still in the spa";
    mScene.Harness().RunUpdates(50);
    EXPECT_EQ(ScriptNumber("gTimeUpBanners"), 1) << "the banner shows once";
    EXPECT_FALSE(mLevel->AreResultsShown());

    mLevel->RemoveEntity(&customer);
    mScene.Harness().RunUpdates(3);
    ASSERT_TRUE(mLevel->AreResultsShown());
    WndLevelStats* results = ResultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->FindChild("btnRetry")->GetFlags() & TWindow::kShown, 0u)
        << "a won day hides retry";
    // The garden is the catalogue's level 0; its second day is sublevel 1.
    Core::GameUserData& data = Core::BaseGame::Instance()->GetUserData();
    EXPECT_EQ(data.GetSublevelState(0, 1), Core::GameUserData::kPassed);
    EXPECT_EQ(data.GetSublevelState(0, 2), Core::GameUserData::kPlayable);

    Core::BGMManager& music = Core::BaseGame::Instance()->GetMusic();
    EXPECT_EQ(music.GetDepth(), 1u) << "the results' music";

    // Closing the results ends the day, and its music with it.
    TWindowManager& windows = mScene.Harness().Engine().Windows();
    windows.DoPopModal(TopModal()->GetName());
    mScene.Harness().RunUpdates(2);
    EXPECT_EQ(mScene.Harness().GetLevel(), nullptr);
    EXPECT_EQ(music.GetDepth(), 0u);
}

// The day with the game's own notes (their scripts, the note panel and the strings).
SpaHarness::Options NoteOptions()
{
    SpaHarness::Options options = DayOptions(false);
    for (const char* script :
         {"scripts/windows/wndreminder.lua", "scripts/windows/notepanel.lua",
          "scripts/windows/wndspatimeup.lua", "scripts/windows/wndspalastguests.lua",
          "level/guiconfiguration.lua"})
        options.content.emplace_back(script, GameFile(script, false));
    options.content.emplace_back("strings.xml", GameFile("strings.xml", false));
    return options;
}

// The notes (windows "WndReminder") under a window.
std::vector<TWindow*> NotesUnder(TWindow* window)
{
    NoteCollector collector;
    window->ForEachChild(collector);
    return collector.notes;
}

// A note's text.
std::string NoteText(TWindow* note)
{
    const TText* label = note->FindChild<TText>(WindowReminderView::kTextName);
    return label != nullptr ? std::string(label->GetText().CStr()) : std::string();
}

// The time-up notice has a place of its own, left of the hourglass: hints still open keep
// their corner, and a counted hint raised while the notice stands opens at once in the
// corner, none of them over another or over the hourglass. A timed hint due while the
// notice stands waits for it. Before, a second hint opens in front of the first. The
// results stand alone: the hint open when they come goes, and none opens over them.
TEST_F(DayFlowTest, TheTimeUpNoticeAndAHintStandApartClearOfTheSandClock)
{
    ASSERT_TRUE(Start(NoteOptions()));
    RunIntoTheDay();
    CustomerTestDouble& guest = mScene.AddCustomer(); // the day waits for her at time-up
    const auto notes = [this] { return NotesUnder(TopModal()); };
    const auto noteSaying = [&](const std::string& text) -> TWindow* {
        for (TWindow* note : notes())
            if (NoteText(note) == text)
                return note;
        return nullptr;
    };
    const TStringTable& strings = TPlatform::GetInstance()->GetStringTable();
    const std::string usedUp = strings.GetString("reminder_warning_10").CStr();
    const std::string supplyEmpty = strings.GetString("reminder_warning_12").CStr();
    const std::string supplyWait = strings.GetString("reminder_warning_2").CStr();
    const std::string timeUp = strings.GetString("spa_time_up").CStr();

    ReminderManager& reminders = mLevel->GetReminders();
    reminders.OnEvent(ReminderEvent::TreatmentUsedUp, nullptr); // shows at once
    reminders.OnEvent(ReminderEvent::SupplyEmpty, nullptr);     // so does this one, in front
    ASSERT_EQ(notes().size(), 2u);
    ASSERT_NE(WindowReminderView::FindOpenReminder(), nullptr);
    EXPECT_EQ(NoteText(WindowReminderView::FindOpenReminder()), supplyEmpty);
    EXPECT_NE(noteSaying(usedUp), nullptr);
    // A station waits for its supply: due in five seconds, three after the time is up.
    Core::Entity station;
    reminders.OnEvent(ReminderEvent::StationNeedsSupply, &station);

    ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->IsTimeUpShown(); }, 400));
    TWindow* notice = noteSaying(timeUp);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(noteSaying(supplyEmpty), nullptr) << "a hint still open stays in its corner";
    reminders.OnEvent(ReminderEvent::TreatmentUsedUp, nullptr);
    TWindow* hint = WindowReminderView::FindOpenReminder();
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(NoteText(hint), usedUp) << "a counted hint shows while the notice stands";
    ASSERT_NE(noteSaying(timeUp), nullptr);

    // The hint in the top right corner, the notice left of the hourglass (centred on its
    // place and as large as its picture, whose PNG header gives the size); each apart.
    EXPECT_EQ(hint->GetScreenRect().right, WindowReminderView::kRightEdge);
    EXPECT_EQ(hint->GetScreenRect().top, WindowReminderView::kTop);
    const Core::SandClock* clock = mLevel->GetSandClock();
    ASSERT_NE(clock, nullptr);
    const std::string hourglass = GameFile("common/gui/sand_clock.png", true);
    ASSERT_GE(hourglass.size(), 24u);
    int width = 0;
    int height = 0;
    for (size_t i = 16; i < 20; ++i) {
        width = width * 256 + static_cast<unsigned char>(hourglass[i]);
        height = height * 256 + static_cast<unsigned char>(hourglass[i + 4]);
    }
    const TRect glass(static_cast<int>(clock->GetPosition().x) - width / 2,
                      static_cast<int>(clock->GetPosition().y) - height / 2,
                      static_cast<int>(clock->GetPosition().x) + width / 2,
                      static_cast<int>(clock->GetPosition().y) + height / 2);
    const TRect noticePlace = notice->GetScreenRect();
    const TRect hintPlace = hint->GetScreenRect();
    EXPECT_TRUE(noticePlace.IsApartFrom(hintPlace)) << "each note in its own place";
    EXPECT_TRUE(noticePlace.IsApartFrom(glass)) << "the time left stays in sight";
    EXPECT_TRUE(hintPlace.IsApartFrom(glass)) << "the time left stays in sight";
    EXPECT_LE(noticePlace.right, glass.left) << "the notice stands left of the hourglass";

    // The station's hint fell due under the notes: it waits while the notice stands (the
    // hints have gone after their four seconds) and shows once the notice has gone.
    mScene.Harness().RunUpdates(4500 / 8);
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(NoteText(notes()[0]), timeUp);
    ASSERT_TRUE(mScene.RunUntil([&] { return noteSaying(timeUp) == nullptr; }, 100));
    ASSERT_TRUE(mScene.RunUntil([&] { return noteSaying(supplyWait) != nullptr; }, 10));

    // The results come while the hint shows: it goes, under whichever window it was
    // opened, and over the results no hint opens.
    const auto everyNote = [this] {
        NoteCollector collector;
        for (TModalWindow* modal : mScene.Harness().Engine().Windows().GetModalStack())
            modal->ForEachChild(collector);
        return collector.notes;
    };
    mLevel->RemoveEntity(&guest);
    ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->AreResultsShown(); }, 50));
    mScene.Harness().RunUpdates(1);
    EXPECT_TRUE(everyNote().empty()) << "the hint went with the results' coming";
    mScene.Harness().RunUpdates(6000 / 8);
    EXPECT_TRUE(everyNote().empty()) << "the results stand alone";
}

// A day played again tells its stories only until it is won: the entry story before
// every play of a day not yet won (a lost play writes nothing of the day into the
// record), the exit story after the first win alone; a day already won tells neither.
TEST_F(DayFlowTest, AReplayedDayTellsItsStoriesOnlyUntilItIsWon)
{
    const struct
    {
        const char* name;
        int32_t stateBefore; // the day's state in the record before this play
        float earnings;      // the minimum is 150
        int entryStories;
        int exitStories;
    } cases[] = {
        {"the first play, won", Core::GameUserData::kPlayable, 200.0f, 1, 1},
        {"a play of a day lost before, lost again", Core::GameUserData::kPlayable, 20.0f, 1, 0},
        {"a day won before, won again", Core::GameUserData::kPassed, 200.0f, 0, 0},
        {"a day won at the expert mark before", Core::GameUserData::kPassedExpert, 20.0f, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SpaHarness::Options options = DayOptions(true);
        options.content[1].second += // the property table
            "gardenProps.sub2.exitStory = 'scripts/stories/exit.lua'\n";
        options.content.emplace_back("scripts/stories/exit.lua",
                                     "gExitStoryRuns = (gExitStoryRuns or 0) + 1");
        CustomerScene scene;
        // The garden is the catalogue's level 0; its second day is sublevel 1.
        const int32_t state = test.stateBefore;
        ASSERT_TRUE(scene.Start(options, "garden", 1, [state] {
            Core::BaseGame::Instance()->GetUserData().SetSublevelState(0, 1, state);
        }));
        BaseLevel& level = scene.Level();
        TWindowManager& windows = scene.Harness().Engine().Windows();
        ASSERT_TRUE(windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua"));
        const auto storyRuns = [&scene](const char* global) {
            TScript& script = scene.Harness().Engine().WindowScript();
            script.DoLuaString(TString("return ") + global + " or 0", -1, 1);
            return static_cast<int>(script.PopNumber());
        };
        ASSERT_TRUE(scene.RunUntil(
            [&] { return level.IsRunning() && windows.GetTopModal() == windows.GetRootWindow(); },
            200));
        EXPECT_EQ(storyRuns("gEntryStoryRuns"), test.entryStories);
        level.AddEarnings(test.earnings, 0.0f);
        ASSERT_TRUE(scene.RunUntil([&] { return level.AreResultsShown(); },
                                   kDaySeconds * kUpdatesPerSecond + 50));
        windows.DoPopModal(windows.GetTopModal()->GetName()); // the results closed
        scene.Harness().RunUpdates(40);                       // the exit story, if any
        EXPECT_EQ(storyRuns("gExitStoryRuns"), test.exitStories);
    }
}

TEST_F(DayFlowTest, RetryClearsTheDayAndPlaysItAgain)
{
    ASSERT_TRUE(Start());
    RunIntoTheDay();
    mLevel->AddEarnings(100.0f, 5.0f);
    mLevel->CountPayingCustomer();
    mLevel->CountAngryCustomer();
    RunPastTheTime();
    ASSERT_TRUE(mLevel->AreResultsShown());
    EXPECT_EQ(Core::BaseGame::Instance()->GetUserData().GetTipIndex(), 0) << "a lost day's tip";
    ASSERT_NE(ResultsWindow(), nullptr);
    EXPECT_NE(ResultsWindow()->FindChild("btnRetry")->GetFlags() & TWindow::kShown, 0u);

    mScene.Harness().Engine().WindowScript().DoLuaString("RetryLevel()");
    EXPECT_FALSE(mLevel->IsRunning());
    EXPECT_FALSE(mLevel->AreResultsShown());
    EXPECT_FALSE(mLevel->IsTimeUpShown());
    EXPECT_EQ(mLevel->GetScore().GetScore(), 0.0f);
    EXPECT_EQ(mLevel->GetMoneyTotal(), 0.0f);
    EXPECT_EQ(mLevel->GetTipTotal(), 0.0f);
    EXPECT_EQ(mLevel->GetCustomersPaid(), 0);
    EXPECT_EQ(mLevel->GetAngryCustomers(), 0);
    EXPECT_EQ(mLevel->GetRemaining(), kDaySeconds);
    EXPECT_TRUE(mLevel->IsWaitingForWorkers());

    TWindowManager& windows = mScene.Harness().Engine().Windows();
    windows.DoPopModal(TopModal()->GetName());
    ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->IsRunning(); }, 200));
    EXPECT_FALSE(mLevel->IsWaitingForWorkers());
    ASSERT_TRUE(mScene.RunUntil([this] { return GameWindowOnTop(); }, 100));
    RunPastTheTime();
    EXPECT_EQ(ScriptNumber("gTimeUpBanners"), 2) << "the second day has its banner";
    EXPECT_TRUE(mLevel->AreResultsShown());
}

TEST_F(DayFlowTest, TheDaysCustomersComeWhileItsTimeRunsAndPassersByAlsoAfterIt)
{
    SpaHarness::Options options = DayOptions(false, 4);
    options.content.emplace_back("scripts/levels/garden2.lua",
                                 "RegisterCustomerHippie { count = 3 }\n"
                                 "SetSpawnTimeRanges(500, 0)\n");
    ASSERT_TRUE(Start(options));
    for (float x : {300.0f, 400.0f})
        mScene.AddStation(StationKind::WaitingChair, TVec3(x, 400.0f, 0.0f));
    RunIntoTheDay();
    const CustomerFactory& factory = mLevel->GetCustomerFactory();
    const VisitorSpawner& visitors = mLevel->GetVisitorSpawner();

    // The first customer comes two seconds into the day, the next ones every half second
    // while a chair is free.
    ASSERT_TRUE(mScene.RunUntil([this] { return !mLevel->GetCustomers().empty(); }, 300));
    EXPECT_NE(Core::KindCast<CustomerHippie>(mLevel->GetCustomers().front()), nullptr);
    EXPECT_GE(factory.GetLastSpawnTime(), 2000u);
    EXPECT_LT(factory.GetLastSpawnTime(), 2100u);
    ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->GetRemaining() <= 0; }, 400));
    const uint32_t lastCustomerTime = factory.GetLastSpawnTime();
    EXPECT_GT(lastCustomerTime, 2100u);
    EXPECT_EQ(visitors.GetLastSpawnTime(), 0u) << "the first passer-by comes after 8 s";

    // Once the time is up the day's customers stop coming; passers-by go on.
    mScene.Harness().RunUpdates(6 * kUpdatesPerSecond);
    EXPECT_EQ(factory.GetLastSpawnTime(), lastCustomerTime);
    EXPECT_GE(visitors.GetLastSpawnTime(), 8000u);
}

// After the time, guests still here keep the day waiting, and a note says why for as long
// as it waits: how many are left to see out and how long until they are sent home, and
// once every one is out of hearts, that they are. It comes when the time-up banner has
// gone; it counts down, lets a hint due meanwhile show in between and comes back, follows
// the count, and goes with the guests, whom the results count as sent home.
TEST_F(DayFlowTest, GuestsLeftAfterTheTimeAreToldOfUntilTheyAreSentHome)
{
    ASSERT_TRUE(Start(NoteOptions()));
    RunIntoTheDay();
    CustomerTestDouble& calm = mScene.AddCustomer();
    CustomerTestDouble& upset = mScene.AddCustomer();
    upset.LoseHearts(Customer::kMaxHearts);
    ASSERT_TRUE(upset.IsOutOfHearts());
    const TStringTable& strings = TPlatform::GetInstance()->GetStringTable();
    const std::string timeUp = strings.GetString("spa_time_up").CStr();
    // The note's sentence for a count of guests, up to its time.
    const auto told = [&](size_t guests, bool outOfHearts) {
        const std::string text = LastGuestsNotice::MakeText(guests, outOfHearts, 0).CStr();
        return text.substr(0, text.find("0:00"));
    };
    const std::string hint = strings.GetString("reminder_warning_2").CStr();
    const auto notes = [this] { return NotesUnder(TopModal()); };
    const auto showing = [&](const std::string& start) {
        const std::vector<TWindow*> shown = notes();
        return shown.size() == 1 && NoteText(shown[0]).rfind(start, 0) == 0;
    };
    ASSERT_NE(told(2, false), told(2, true));

    ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->IsTimeUpShown(); }, 400));
    ASSERT_TRUE(showing(timeUp));
    EXPECT_EQ(mLevel->GetLastGuestsNotice().GetNote(), nullptr) << "the banner stands alone";
    // A guest with hearts left: the results wait for both guests.
    ASSERT_TRUE(mScene.RunUntil([&] { return !showing(timeUp); }, 6000 / 8));
    mScene.Harness().RunUpdates(1);
    ASSERT_TRUE(showing(told(2, false) + "2:5")) << "about five seconds of three minutes gone";
    EXPECT_EQ(notes()[0], mLevel->GetLastGuestsNotice().GetNote());

    calm.LoseHearts(Customer::kMaxHearts);
    mScene.Harness().RunUpdates(1);
    ASSERT_TRUE(showing(told(2, true) + "2:5")) << "both out of hearts now";
    EXPECT_EQ(notes()[0], mLevel->GetLastGuestsNotice().GetNote());
    const std::string first = NoteText(notes()[0]);
    EXPECT_EQ(first.back(), '.');
    mScene.Harness().RunUpdates(2 * kUpdatesPerSecond);
    ASSERT_TRUE(showing(told(2, true)));
    EXPECT_NE(NoteText(notes()[0]), first) << "it counts down";

    // A station waiting for its supply falls due under the note: the hint shows once the
    // note's time is over, and the note comes back after the hint.
    Core::Entity station;
    mLevel->GetReminders().OnEvent(ReminderEvent::StationNeedsSupply, &station);
    ASSERT_TRUE(mScene.RunUntil([&] { return showing(hint); }, 20 * kUpdatesPerSecond));
    ASSERT_TRUE(mScene.RunUntil([&] { return showing(told(2, true)); }, 6 * kUpdatesPerSecond));
    mLevel->GetReminders().OnEvent(ReminderEvent::SupplyWaitEnds, &station);

    mLevel->RemoveEntity(&calm);
    mScene.Harness().RunUpdates(1);
    EXPECT_TRUE(showing(told(1, true))) << "one guest left";

    ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->AreResultsShown(); },
                                BaseLevel::kMostOvertimeMs / 8));
    EXPECT_TRUE(mLevel->GetCustomers().empty());
    EXPECT_EQ(mLevel->GetGuestsSentHome(), 1);
    EXPECT_EQ(mLevel->GetLastGuestsNotice().GetNote(), nullptr);
    TModalWindow* root = mScene.Harness().Engine().Windows().GetRootWindow();
    EXPECT_TRUE(NotesUnder(root).empty()) << "no note stays over the results";
}

// The results count the guests who paid out of hearts and those sent home unserved when
// the overtime ran out, each in its own row; a replay counts anew.
TEST_F(DayFlowTest, TheResultsCountGuestsWhoPaidOutOfHeartsApartFromThoseSentHome)
{
    const struct
    {
        int paidOutOfHearts;
        int sentHome;
    } cases[] = {{2, 0}, {0, 3}, {1, 2}, {0, 0}};
    ASSERT_TRUE(Start());
    RunIntoTheDay();
    const auto shown = [this](const char* name) {
        const auto* label = ResultsWindow()->FindChild<Core::YoltText>(name);
        return label != nullptr ? std::string(label->GetFullText().CStr()) : std::string("-");
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.paidOutOfHearts) + " paid out of hearts, " +
                     std::to_string(test.sentHome) + " sent home");
        for (int i = 0; i < test.paidOutOfHearts; ++i) {
            CustomerTestDouble& guest = mScene.AddCustomer();
            guest.LoseHearts(Customer::kMaxHearts);
            guest.PayBill();
            mLevel->RemoveEntity(&guest);
        }
        std::set<const Core::Entity*> waiting;
        for (int i = 0; i < test.sentHome; ++i)
            waiting.insert(&mScene.AddCustomer());
        RunPastTheTime();
        ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->AreResultsShown(); },
                                    BaseLevel::kMostOvertimeMs / 8 + 10));
        ASSERT_NE(ResultsWindow(), nullptr);
        EXPECT_EQ(shown("txtServedCustomers"), std::to_string(test.paidOutOfHearts));
        EXPECT_EQ(shown("txtAngryCustomers"), std::to_string(test.paidOutOfHearts));
        EXPECT_EQ(shown("txtSentHomeCustomers"), std::to_string(test.sentHome));
        EXPECT_EQ(mLevel->GetGuestsSentHome(), test.sentHome);
        EXPECT_TRUE(mLevel->GetCustomers().empty());
        // Those sent home leave the picture at once (passers-by may walk on).
        Core::Entity& room = mLevel->GetMainLayer();
        for (size_t i = 0; i < room.GetChildCount(); ++i)
            EXPECT_EQ(waiting.count(room.GetChild(i)), 0u) << "still in the room under the results";

        mScene.Harness().Engine().WindowScript().DoLuaString("RetryLevel()");
        EXPECT_EQ(mLevel->GetGuestsSentHome(), 0);
        EXPECT_EQ(mLevel->GetAngryCustomers(), 0);
        TWindowManager& windows = mScene.Harness().Engine().Windows();
        windows.DoPopModal(TopModal()->GetName());
        ASSERT_TRUE(mScene.RunUntil([this] { return mLevel->IsRunning(); }, 200));
        ASSERT_TRUE(mScene.RunUntil([this] { return GameWindowOnTop(); }, 100));
    }
}

} // namespace
} // namespace YOLT::Velmora
