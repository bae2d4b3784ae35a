// The level's tutorial in the garden room on the spa harness: it starts after the entry
// story of a day that asks for it, with its customer, its pop-up and the welcome, which
// opens once and is never reached after its dialog went; once a customer has left and a
// changing room was set up the end window comes, the tutorial finishes, the workers go
// home and the level records it as done before the day begins. A guest dropped on the
// wrong changing room brings the note back.

#include "engine/foundation/xml/TStringTable.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/kinds/StationChangingRoomIn.h"
#include "game/spa/treatments/TreatmentBin.h"
#include "game/spa/tutorial/LevelTutorialTargets.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "game/spa/tutorial/TutorialWindowView.h"
#include "tests/game/spa/tutorial/TutorialScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace YOLT::Velmora {
namespace {

class TutorialFlowTest : public EngineStateTest
{
protected:
    BaseLevel& Level() { return mScene.Level(); }
    SpaHarness& Harness() { return mScene.Harness(); }

    // Looked up by name on each call, so this returns null once the pop-up is deleted and finds a
    // rebuilt one.
    TWindow* PopUp()
    {
        return Harness().Engine().Windows().GetRootWindow()->FindChild(
            TutorialWindowView::kPopUpName);
    }

    bool HasCustomer(const Customer* customer)
    {
        const std::vector<Customer*>& customers = Level().GetCustomers();
        // Only addresses are compared, so this also works for a customer the level has already
        // dropped.
        return std::find(customers.begin(), customers.end(), customer) != customers.end();
    }

    // Into the tutorial, past its welcome.
    void StartTheLesson()
    {
        // A failed ASSERT here returns from this helper only. Callers therefore check what they
        // need again, for example with ASSERT_NE on the tutorial manager.
        ASSERT_TRUE(mScene.Start());
        ASSERT_TRUE(mScene.RunIntoTheTutorial());
        mScene.PressDialogButton("btnStart");
        ASSERT_TRUE(mScene.Scene().RunUntil([this] { return mScene.GameOnTop(); }, 100));
    }

    TutorialScene mScene;
};

TEST_F(TutorialFlowTest, TheTutorialStartsAfterTheEntryStoryWithItsCustomerAndItsWelcome)
{
    ASSERT_TRUE(mScene.Start());
    // One update is enough to show the story and count it, but not to create the tutorial manager.
    Harness().RunUpdates(1);
    EXPECT_TRUE(Level().IsStoryShown());
    EXPECT_EQ(mScene.ScriptNumber("gEntryStories"), 1);
    EXPECT_EQ(Level().GetTutorialManager(), nullptr) << "not before the story was handed out";

    ASSERT_TRUE(mScene.RunIntoTheTutorial());
    EXPECT_NE(Level().GetTutorialManager(), nullptr);
    EXPECT_TRUE(Level().IsTutorialRunning());
    EXPECT_FALSE(Level().IsRunning());
    EXPECT_FALSE(Level().HasTutorial()) << "the property is spent";
    EXPECT_TRUE(Level().GetReminders().IsEager());
    ASSERT_NE(Level().GetTutorialCustomer(), nullptr);
    // The tutorial customer is the only one in the room.
    EXPECT_EQ(Level().GetCustomers().size(), 1u);
    auto* robes =
        static_cast<StationChangingRoomIn*>(mScene.StationOf(StationKind::ChangingRoomIn));
    ASSERT_NE(robes, nullptr);
    EXPECT_EQ(robes->GetRobes(), 1) << "the tutorial's changing room holds one robe";
    EXPECT_EQ(mScene.ScriptNumber("gTutorialOpened"), 1);
    EXPECT_EQ(Level().GetTutorialWindow()->GetParent(), mScene.TopModal());
    ASSERT_NE(PopUp(), nullptr) << "the pop-up waits under the game's window";
    EXPECT_FALSE(PopUp()->IsShown());
}

// With the tutorial or without, nothing of the day begins under the entry story: neither
// the tutorial with its welcome nor the day with its start message (each starts the
// day's music, which the story's own would take with it as it closes); both after.
TEST_F(TutorialFlowTest, TheDayAndItsTutorialBeginOnlyOnceTheEntryStoryClosed)
{
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "with the tutorial" : "without");
        // A fresh scene is built for each pass, so the first run leaves nothing behind for the
        // second.
        TutorialScene scene;
        TutorialScene::Options options;
        options.tutorial = tutorial;
        ASSERT_TRUE(scene.Start(options));
        BaseLevel& level = scene.Level();
        bool storySeen = false;
        bool begunUnderTheStory = false;
        // The predicate runs every update, for at most 500. It latches whether the story was ever
        // up and whether the day began while it was up, and it stops once the day has begun with
        // the story gone.
        const bool begun = scene.Scene().RunUntil(
            [&] {
                const bool storyUp = scene.TopModal()->FindChild("story") != nullptr;
                const bool dayBegun = level.GetTutorialManager() != nullptr || level.IsRunning();
                storySeen = storySeen || storyUp;
                begunUnderTheStory = begunUnderTheStory || (storyUp && dayBegun);
                return dayBegun && !storyUp;
            },
            500);
        ASSERT_TRUE(begun);
        EXPECT_TRUE(storySeen);
        EXPECT_FALSE(begunUnderTheStory);
        // The tutorial manager and a running day are mutually exclusive here: exactly one matches
        // the option.
        EXPECT_EQ(level.GetTutorialManager() != nullptr, tutorial);
        EXPECT_EQ(level.IsRunning(), !tutorial);
        if (tutorial) {
            EXPECT_TRUE(scene.RunIntoTheTutorial()) << "the welcome, after the story";
        }
    }
}

// The first day played again: its entry story comes back until the day is won, its
// tutorial every time (its welcome offers Skip). The welcome comes before the day's start
// message, with no guest of the day in the room under it, on a day already won too.
TEST_F(TutorialFlowTest, AReplayedDayBringsItsStoryUntilWonAndItsTutorialBeforeTheDay)
{
    // Day state 1 brings the entry story back once; states 2 and 3 bring none. IsAlreadyCompleted
    // is expected true exactly when no story came.
    const struct
    {
        const char* name;
        int32_t stateBefore;
        int entryStories;
    } cases[] = {
        {"never won (played and lost, or never played)", 1, 1},
        {"won before", 2, 0},
        {"won at the expert mark before", 3, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TutorialScene scene;
        TutorialScene::Options options;
        options.dayState = test.stateBefore;
        ASSERT_TRUE(scene.Start(options));
        BaseLevel& level = scene.Level();
        bool dayBegun = false;
        ASSERT_TRUE(scene.Scene().RunUntil(
            [&] {
                // The flag latches, so a day that ran at any point before the welcome opened is
                // caught even if it stopped again.
                dayBegun = dayBegun || level.IsRunning();
                // The loop stops once the welcome exists and some window is above the game.
                return level.GetTutorialWindow() != nullptr && !scene.GameOnTop();
            },
            500));
        EXPECT_EQ(scene.ScriptNumber("gEntryStories"), test.entryStories);
        EXPECT_EQ(level.IsAlreadyCompleted(), test.entryStories == 0);
        EXPECT_EQ(scene.ScriptNumber("gTutorialOpened"), 1);
        EXPECT_FALSE(dayBegun) << "the day waits for its tutorial";
        EXPECT_EQ(level.GetCustomers().size(), 1u) << "the tutorial's guest alone";
        // Skip: the day begins, with its start message.
        scene.PressDialogButton("btnSkip", "FinishTutorial()");
        EXPECT_TRUE(scene.Scene().RunUntil([&] { return level.IsRunning(); }, 500));
        EXPECT_EQ(scene.ScriptNumber("gTutorialOpened"), 1) << "once";
    }
}

struct TeachingCase
{
    bool tutorial;
    bool entryStory;
    bool teaches;
};

// Reuses the flow fixture, giving one run per TeachingCase row.
class TutorialDayTest : public TutorialFlowTest, public ::testing::WithParamInterface<TeachingCase>
{
};

TEST_P(TutorialDayTest, OnlyADayAskingForItWithAnEntryStoryTeaches)
{
    const TeachingCase& row = GetParam();
    TutorialScene::Options options;
    options.tutorial = row.tutorial;
    options.entryStory = row.entryStory;
    ASSERT_TRUE(mScene.Start(options));
    bool taught = false;
    // The result is not asserted. The loop ends when teaching starts, when the day runs, or after
    // 500 updates, and the latched flag carries the answer.
    mScene.Scene().RunUntil(
        [&] {
            taught = taught || Level().GetTutorialManager() != nullptr;
            return taught || Level().IsRunning();
        },
        500);
    EXPECT_EQ(taught, row.teaches);
    EXPECT_EQ(mScene.ScriptNumber("gTutorialOpened") > 0, row.teaches);
    if (!row.teaches) {
        EXPECT_TRUE(Level().IsRunning());
        EXPECT_EQ(Level().GetTutorialCustomer(), nullptr);
        EXPECT_FALSE(Level().IsTutorialRunning());
    }
}

// Only the row with both the tutorial and the entry story teaches.
INSTANTIATE_TEST_SUITE_P(Days, TutorialDayTest,
                         ::testing::Values(TeachingCase{true, true, true},
                                           TeachingCase{true, false, false},
                                           TeachingCase{false, true, false}));

TEST_F(TutorialFlowTest, TheWelcomeOpensOnceAndIsNeverReachedAfterItsDialogWent)
{
    ASSERT_TRUE(mScene.Start());
    ASSERT_TRUE(mScene.RunIntoTheTutorial());
    // The reference tests false once its window has been deleted, which the check after two
    // updates relies on.
    const TWindowRef welcome(Level().GetTutorialWindow());
    mScene.PressDialogButton("btnStart");
    ASSERT_TRUE(mScene.Scene().RunUntil([this] { return mScene.GameOnTop(); }, 100));
    Harness().RunUpdates(2); // a popped dialog is deleted on the next turn
    EXPECT_FALSE(welcome) << "deleted with its dialog";
    EXPECT_EQ(Level().GetTutorialWindow(), nullptr);
    // Three hundred more updates show the welcome does not reopen.
    Harness().RunUpdates(300);
    EXPECT_EQ(mScene.ScriptNumber("gTutorialOpened"), 1);
    EXPECT_NE(Level().GetTutorialManager(), nullptr);
    EXPECT_TRUE(mScene.GameOnTop());
}

TEST_F(TutorialFlowTest, AWelcomeWithoutItsWindowStillOpensOnlyOnce)
{
    TutorialScene::Options options;
    // The replacement script counts itself and opens a dialog whose window is named differently.
    // The level therefore finds no tutorial window, and the test checks that the welcome is still
    // counted only once.
    options.content = {{"scripts/windows/tutorial.lua",
                        "gTutorialOpened = (gTutorialOpened or 0) + 1\n"
                        "MakeDialog { WndMessage { name = 'other', x = 0, y = 0, w = 10, h = 10,"
                        " countDown = 100, resetTimer = 0 } }"}};
    ASSERT_TRUE(mScene.Start(options));
    Harness().RunUpdates(400);
    EXPECT_EQ(mScene.ScriptNumber("gTutorialOpened"), 1);
    EXPECT_EQ(Level().GetTutorialWindow(), nullptr);
    EXPECT_NE(Level().GetTutorialManager(), nullptr);
    EXPECT_TRUE(mScene.GameOnTop());
}

TEST_F(TutorialFlowTest, APopUpDeletedUnderTheTutorialIsBuiltAnewForTheNextStep)
{
    StartTheLesson();
    TutorialManager* tutorial = Level().GetTutorialManager();
    ASSERT_NE(tutorial, nullptr);
    TWindow* first = PopUp();
    ASSERT_NE(first, nullptr);
    const TWindowRef gone(first);
    TWindowManager& windows = Harness().Engine().Windows();
    // RemoveChild detaches the pop-up and ScheduleDelete frees it on a later update. Two updates
    // later the reference is empty.
    windows.ScheduleDelete(first->GetParent()->RemoveChild(first));
    Harness().RunUpdates(2);
    ASSERT_FALSE(gone);

    // The next step must rebuild the pop-up, since the old one is gone.
    tutorial->OnEvent(TutorialEvent::WantsChangingRoom, Level().GetTutorialCustomer());
    TWindow* second = PopUp();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(tutorial->GetOpenStep(), 1);
    tutorial->OnEvent(TutorialEvent::CustomerDropped, nullptr);
    EXPECT_FALSE(second->IsShown());
}

// The guest dropped on the booth the note does not mean is refused: she goes back to
// where the drag began, and the note that names the right booth comes back, its arrow on
// her.
TEST_F(TutorialFlowTest, ADropOnTheOtherChangingRoomBringsTheNoteBack)
{
    StartTheLesson();
    TutorialManager* tutorial = Level().GetTutorialManager();
    ASSERT_NE(tutorial, nullptr);
    Customer* pupil = Level().GetTutorialCustomer();
    ASSERT_NE(pupil, nullptr);
    // No limit is given, so RunUntil's default applies.
    ASSERT_TRUE(mScene.Scene().RunUntil([tutorial] { return tutorial->GetOpenStep() == 1; }))
        << "she wants the changing room";
    // The chair position is saved so the refused drop can be checked against it.
    const TVec3 chair = pupil->GetPosition();
    Station* dressing = mScene.StationOf(StationKind::ChangingRoomOut);
    ASSERT_NE(dressing, nullptr);

    // The note means ChangingRoomIn, so this drop on ChangingRoomOut is the wrong booth.
    mScene.Scene().DragTo(*pupil, dressing->GetPosition());
    EXPECT_EQ(pupil->GetPosition(), chair) << "back on her chair";
    EXPECT_EQ(tutorial->GetOpenStep(), 1) << "the note again";
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_TRUE(PopUp()->IsShown());
    auto* text = KindCast<TText>(PopUp()->FindChild(TutorialWindowView::kTextName));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), Harness().Engine().Strings().GetString("reminder_tutorial_1"));
}

TEST_F(TutorialFlowTest, OnceACustomerLeftAndTheChangingRoomIsSetUpTheLevelRecordsTheTutorialDone)
{
    StartTheLesson();
    const Customer* pupil = Level().GetTutorialCustomer();
    ASSERT_NE(pupil, nullptr);
    const TWindowRef popUp(PopUp());
    ASSERT_TRUE(popUp);
    // Earnings during the lesson leave the score at 0.
    Level().AddEarnings(10.0f, 2.0f);
    EXPECT_EQ(Level().GetScore().GetScore(), 0.0f) << "nothing is earned in the lesson";

    // CustomerLeft alone does not open the end window within 20 updates. It also needs
    // RobesRefilled, after which one update is enough.
    Level().GetTutorialManager()->OnEvent(TutorialEvent::CustomerLeft, nullptr);
    Harness().RunUpdates(20);
    EXPECT_EQ(mScene.ScriptNumber("gTutorialEndOpened"), 0) << "the changing room is not set up";
    Level().GetTutorialManager()->OnEvent(TutorialEvent::RobesRefilled, nullptr);
    Harness().RunUpdates(1);
    EXPECT_EQ(mScene.ScriptNumber("gTutorialEndOpened"), 1);
    EXPECT_TRUE(Level().IsTutorialEndShown());
    EXPECT_FALSE(Level().IsTutorialDone());
    EXPECT_NE(mScene.TopModal()->FindChild("TutorialEndWindow"), nullptr);

    mScene.PressDialogButton("btnDone");
    // The wait is capped at 2000 updates.
    ASSERT_TRUE(mScene.Scene().RunUntil([this] { return Level().IsTutorialDone(); }, 2000));
    EXPECT_EQ(Level().GetTutorialManager(), nullptr);
    EXPECT_FALSE(Level().IsTutorialRunning());
    EXPECT_EQ(Level().GetTutorialCustomer(), nullptr);
    EXPECT_FALSE(HasCustomer(pupil)) << "the tutorial's customer leaves with it";
    EXPECT_FALSE(popUp) << "the pop-up goes with the tutorial";
    EXPECT_EQ(mScene.ScriptNumber("gTutorialEndOpened"), 1);

    ASSERT_TRUE(mScene.Scene().RunUntil([this] { return Level().IsRunning(); }, 100));
    // The day's countdown starts full once the lesson ends.
    EXPECT_EQ(Level().GetRemaining(), Level().GetDuration());
    Harness().RunUpdates(300);
    EXPECT_EQ(mScene.ScriptNumber("gTutorialOpened"), 1) << "taught once";
    EXPECT_EQ(Level().GetTutorialManager(), nullptr);
    Level().AddEarnings(10.0f, 2.0f);
    // After the day starts, AddEarnings(10, 2) raises the score by both values, 10 + 2 = 12.
    EXPECT_EQ(Level().GetScore().GetScore(), 12.0f);
}

TEST_F(TutorialFlowTest, SkippingTheWelcomeFinishesTheTutorialWithoutItsEndWindow)
{
    ASSERT_TRUE(mScene.Start());
    ASSERT_TRUE(mScene.RunIntoTheTutorial());
    const Customer* pupil = Level().GetTutorialCustomer();
    // Skipping finishes the tutorial and removes its customer, but the end window never opens.
    mScene.PressDialogButton("btnSkip", "FinishTutorial()");
    ASSERT_TRUE(mScene.Scene().RunUntil([this] { return Level().IsTutorialDone(); }, 2000));
    EXPECT_FALSE(HasCustomer(pupil));
    EXPECT_EQ(mScene.ScriptNumber("gTutorialEndOpened"), 0);
    EXPECT_FALSE(Level().IsTutorialEndShown());
    ASSERT_TRUE(mScene.Scene().RunUntil([this] { return Level().IsRunning(); }, 100));
}

TEST_F(TutorialFlowTest, TheLevelsTargetsAreItsFreeStationsAndItsTreatmentBin)
{
    ASSERT_TRUE(mScene.Start());
    // The targets query the level on every call rather than caching. After SetTreatmentBin
    // replaces the bin, the new one is returned.
    LevelTutorialTargets targets(Level());
    // The room's own treatment shelf, until another one takes its place.
    ASSERT_NE(Level().GetTreatmentBin(), nullptr);
    EXPECT_EQ(targets.GetTreatmentBin(), Level().GetTreatmentBin());
    TreatmentBin* bin =
        Level().SetTreatmentBin(std::make_unique<TreatmentBin>(&Level(), "shelf/bin.xml"));
    EXPECT_EQ(targets.GetTreatmentBin(), bin);
    // The room has one free massage table and no busy one.
    const std::vector<Core::Entity*> massage =
        targets.GetAvailableStations(StationKind::MassageTable);
    ASSERT_EQ(massage.size(), 1u);
    EXPECT_EQ(massage.front(), mScene.StationOf(StationKind::MassageTable));
    EXPECT_EQ(targets.GetFirstBusyStation(StationKind::MassageTable), nullptr);
}

} // namespace
} // namespace YOLT::Velmora
