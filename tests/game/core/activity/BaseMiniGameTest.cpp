// The minigame base on the in-process engine, started from the fixture catalogue: its
// properties, the sequence ready message -> play -> time up -> results -> end with the
// sand clock on the settable time source, the score text easing, ending the play early,
// a replay, a delayed telegram between its pieces, the entry story, what runs without a sand clock
// or a results window, and its Lua functions ending with it.

#include "game/core/activity/BaseMiniGame.h"

#include "engine/script/TScript.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/activity/SandClock.h"
#include "game/core/ai/Telegram.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/game/LevelLauncher.h"
#include "tests/game/core/activity/ActivityTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;
using YOLT::Core::Testing::TestMiniGame;

class BaseMiniGameOnEngine : public ActivityScene
{
protected:
    // The background picture is registered before the start, because the game's background layer
    // takes that texture. Sub-levels 0, 1 and 2 each select different catalogue settings in the
    // tests below.
    TestMiniGame& Start(int32_t subLevel)
    {
        mAssets.AddAsset("minigame/back", MakePicture(8, 8, 0xFF00FF00u));
        BaseActivity* started = Manager().StartActivity("TestMiniGame", subLevel, &mAssets);
        EXPECT_NE(started, nullptr);
        return *KindCast<TestMiniGame>(started);
    }
    // mEngine.Step advances time; this runs the game's update, which reacts to that time and opens
    // or closes dialogs.
    void Step() { BaseGame::Instance()->Update(); }
    // The bottom entry of the modal stack is not a dialog, so 0 means none is open.
    size_t Dialogs() { return Windows().GetModalStack().size() - 1; }
    std::string ScoreText()
    {
        TText* text = Windows().GetRootWindow()->FindChild<TText>(BaseMiniGame::kScoreText);
        // "(none)" makes a missing score text show up readably in a failed comparison.
        return text != nullptr ? text->GetLabel().CStr() : "(none)";
    }
    // Steps until the ready message, closes it, and steps into the play.
    void PlayFrom(TestMiniGame& game)
    {
        // The first update opens the ready message; the update after closing it starts the play.
        Step();
        ASSERT_EQ(TopDialog(), "wndmessage");
        CloseTopDialog();
        Step();
        ASSERT_TRUE(game.IsPlayStarted());
    }
};

TEST_F(BaseMiniGameOnEngine, PropertiesComeFromTheActivityAndItsSubLevel)
{
    struct TCase
    {
        int32_t subLevel;
        int32_t duration;
        float minimum;
        const char* mentor;
    };
    // Sub-level 0 lasts 10 s, with a minimum of 5 and a mentor. Sub-level 1 lasts 4 s, with no
    // minimum and no mentor. The sand clock lasts duration * 1000 ms, so 10000 and 4000.
    const TCase cases[] = {
        {0, 10, 5, "minigame/mentor"}, // sub-level duration 0 keeps the activity's
        {1, 4, 0, ""},
    };
    for (const TCase& test : cases) {
        TestMiniGame& game = Start(test.subLevel);
        EXPECT_EQ(game.GetDuration(), test.duration) << test.subLevel;
        EXPECT_EQ(game.GetRemaining(), test.duration) << test.subLevel;
        EXPECT_FLOAT_EQ(game.GetScore().GetMinimumScore(), test.minimum);
        EXPECT_STREQ(game.GetMentorTexture().CStr(), test.mentor);
        EXPECT_STREQ(game.GetMusic().CStr(), "audio/music/play.ogg");
        EXPECT_EQ(game.GetBackgroundLayer().GetSprite()->GetTexture(),
                  mAssets.Get<TTexture>("minigame/back"));
        ASSERT_NE(game.GetSandClock(), nullptr) << "its script called SetClock";
        EXPECT_EQ(game.GetSandClock()->GetDurationMs(),
                  static_cast<uint32_t>(test.duration) * 1000u);
        Manager().PopActivity();
    }
}

TEST_F(BaseMiniGameOnEngine, ReadyPlayTimeUpResultsEnd)
{
    TestMiniGame& game = Start(0);
    int destroyed = 0;
    // The counter lets the test see the destructor run when the manager deletes the game.
    game.destroyed = &destroyed;
    Step();
    EXPECT_EQ(TopDialog(), "wndmessage");
    ASSERT_NE(game.GetSandClock(), nullptr);
    // The sand clock is already running under the ready message, but the play has not started.
    EXPECT_TRUE(game.GetSandClock()->IsRunning());
    EXPECT_EQ(game.playStarts, 0);
    CloseTopDialog();
    Step();
    Step();
    // Two updates after closing the message still give a single play start.
    EXPECT_EQ(game.playStarts, 1) << "once";
    mEngine.Step(9500);
    Step();
    // 9.5 s of 10 leave 0.5 s, which reads as 1 and opens no dialog.
    EXPECT_EQ(game.GetRemaining(), 1);
    EXPECT_EQ(Dialogs(), 0u);

    // At 10.1 s the countdown reaches 0, the clock stops and the time-up window opens. Results
    // follow one update later.
    mEngine.Step(600);
    Step();
    EXPECT_EQ(game.GetRemaining(), 0);
    EXPECT_FALSE(game.GetSandClock()->IsRunning());
    EXPECT_EQ(TopDialog(), "wndtimeup");
    EXPECT_TRUE(game.IsTimeUpShown());
    EXPECT_FALSE(game.AreResultsShown());
    Step();
    EXPECT_EQ(TopDialog(), "wndteststats");
    EXPECT_EQ(game.stored, std::vector<int32_t>{1}) << "no score: below the minimum";
    EXPECT_EQ(Dialogs(), 2u) << "time up and results, once each";
    EXPECT_EQ(destroyed, 0);
    // One more update after both windows lets the game end the minigame and the manager delete it.
    Step();
    EXPECT_EQ(destroyed, 1) << "finished after both: the game ended it";
    EXPECT_EQ(Manager().GetActivityCount(), 0u);
}

TEST_F(BaseMiniGameOnEngine, TheScoreTextEasesHalfwayEachStep)
{
    TestMiniGame& game = Start(0);
    PlayFrom(game);
    EXPECT_EQ(ScoreText(), "0");
    // Each update halves the gap between the shown score and 100, and the text truncates (87.5
    // reads "87"). At the eighth step halving would give 99.6, yet the text reads "100", so the
    // shown score snaps to the target once it is close.
    game.GetScore().Add(100);
    std::vector<std::string> shown;
    for (int i = 0; i < 9; ++i) {
        Step();
        shown.push_back(ScoreText());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"50", "75", "87", "93", "96", "98", "99", "100", "100"}));
    EXPECT_FLOAT_EQ(game.GetShownScore(), 100.0f);
}

// In the full screen the score text is sized with the fit as well as moved, and takes the
// fit's scale, so its number keeps its shape; back in a window it is as built, however
// often the player switches.
TEST_F(BaseMiniGameOnEngine, TheScoreTextIsScaledWithTheScreenFitAndBack)
{
    TestMiniGame& game = Start(0);
    // The width it was built with is the reference every fit is compared against.
    TText* text = Windows().GetRootWindow()->FindChild<TText>(BaseMiniGame::kScoreText);
    ASSERT_NE(text, nullptr);
    const int builtWidth = text->GetWidth();
    // The destructor restores the default transform even when an assertion ends the test early, so
    // later tests do not inherit a fit.
    struct Unfit
    {
        ~Unfit() { ScreenTransform::Instance() = ScreenTransform(); }
    } unfit;
    const struct
    {
        int width, height;
        bool fullScreen;
    } displays[] = {{1280, 800, true}, {800, 600, false}, {1920, 1080, true}, {800, 600, false}};
    for (const auto& display : displays) {
        SCOPED_TRACE(std::to_string(display.width) + " x " + std::to_string(display.height));
        ScreenTransform& transform = ScreenTransform::Instance();
        if (display.fullScreen)
            transform.FitToDisplay(display.width, display.height);
        else
            transform.ResetToIdentity();
        game.OnDisplayChanged();
        transform.CommitPrevious();
        const float scale = transform.GetScale();
        EXPECT_FLOAT_EQ(text->GetHorizontalScale(), scale);
        // The expected width is the built width times the scale, rounded to the nearest integer;
        // at scale 1 it is the built width.
        EXPECT_EQ(text->GetWidth(), std::lround(static_cast<float>(builtWidth) * scale));
    }
}

TEST_F(BaseMiniGameOnEngine, EndingThePlayEarlyShowsTimeUpAtTheNextStep)
{
    TestMiniGame& game = Start(0);
    PlayFrom(game);
    game.GetScore().Add(40);
    ASSERT_GT(game.GetRemaining(), 0);
    // Ending with time left sets the remaining time to 0. The next update shows time up, and the
    // score text jumps to 40 without easing.
    game.EndPlayEarly();
    Step();
    EXPECT_EQ(TopDialog(), "wndtimeup");
    EXPECT_EQ(game.GetRemaining(), 0);
    EXPECT_EQ(ScoreText(), "40") << "the final score at once, below the dialog";
}

TEST_F(BaseMiniGameOnEngine, ADelayedTelegramBetweenItsPiecesArrivesDuringThePlay)
{
    // A piece that counts the telegrams it gets.
    class Piece : public Entity
    {
    public:
        bool HandleMessage(const Telegram& telegram) override
        {
            // Records each message number that reaches the piece, in arrival order.
            got.push_back(telegram.msg);
            return true;
        }
        std::vector<int32_t> got;
    };
    TestMiniGame& game = Start(0);
    PlayFrom(game);
    auto* piece = static_cast<Piece*>(game.GetMainLayer().AddChild(std::make_unique<Piece>()));
    Entity* sender = game.GetMainLayer().AddChild(std::make_unique<Entity>());
    // The sender's host is the game, so Send goes through the game's dispatcher.
    ASSERT_EQ(sender->GetHost(), &game);
    // The telegram stays queued through the first update and arrives only after 600 ms have
    // passed, beyond the 500 given here.
    ASSERT_TRUE(sender->Send(piece, 41, GameValue(), 500));
    Step();
    EXPECT_TRUE(piece->got.empty()) << "not due yet";
    mEngine.Step(600);
    Step();
    EXPECT_EQ(piece->got, std::vector<int32_t>{41});
    // Delivery also removes the telegram from the queue.
    EXPECT_EQ(game.GetDispatcher().GetQueuedCount(), 0u);
}

TEST_F(BaseMiniGameOnEngine, ResetMinigameDuringTheResultsReturnsToTheReadyMessage)
{
    // Sub-level 1 lasts 4 s, so the 5 s step leads to time up, and the next update opens the
    // results.
    TestMiniGame& game = Start(1);
    PlayFrom(game);
    game.GetScore().Add(25);
    mEngine.Step(5000);
    Step();
    Step();
    ASSERT_TRUE(game.AreResultsShown());
    // The reset from Lua clears the score and the results and puts the 4 s back. Closing the
    // results and time-up windows and updating then shows the ready message again.
    mEngine.WindowScript().DoLuaString("ResetMinigame()");
    EXPECT_EQ(game.resets, 1);
    EXPECT_FLOAT_EQ(game.GetScore().GetScore(), 0.0f);
    EXPECT_FALSE(game.AreResultsShown());
    EXPECT_EQ(game.GetRemaining(), 4);
    CloseTopDialog();
    CloseTopDialog();
    EXPECT_EQ(ScoreText(), "0");
    Step();
    EXPECT_EQ(TopDialog(), "wndmessage");
}

TEST_F(BaseMiniGameOnEngine, TheEntryStoryComesFirstAndOnce)
{
    // Sub-level 2 has an entry story, which opens before the ready message. After both are closed
    // no dialog reopens, so the story shows only once.
    TestMiniGame& game = Start(2);
    Step();
    EXPECT_EQ(TopDialog(), "wndstoryactivity");
    EXPECT_TRUE(game.IsStoryShown());
    CloseTopDialog();
    Step();
    EXPECT_EQ(TopDialog(), "wndmessage");
    CloseTopDialog();
    Step();
    EXPECT_EQ(Dialogs(), 0u);
}

TEST_F(BaseMiniGameOnEngine, ATutorialPlaysWithThePausedClockBeforeTheReadyMessage)
{
    TestMiniGame& game = Start(0);
    // With the clock paused before the first update, a tutorial opens instead of the ready
    // message.
    game.SetClockPaused(true);
    Step();
    EXPECT_EQ(TopDialog(), "tutorial");
    CloseTopDialog();
    game.GetScore().Add(10);
    mEngine.Step(3000);
    Step();
    EXPECT_EQ(Dialogs(), 0u) << "the tutorial opens once";
    // One update of easing from 0 toward 10 gives "5", yet the countdown stays at 10 and the play
    // has not started. Unpausing brings the ready message.
    EXPECT_EQ(ScoreText(), "5") << "the play runs";
    EXPECT_EQ(game.GetRemaining(), 10) << "without the countdown";
    EXPECT_EQ(game.playStarts, 0);
    game.SetClockPaused(false);
    Step();
    EXPECT_EQ(TopDialog(), "wndmessage");
}

TEST_F(BaseMiniGameOnEngine, WithoutSandClockOrResultsWindowItRunsAndEnds)
{
    struct TCase
    {
        const char* statsScript;
        bool saysMissing;
    };
    // With no stats script the game ends quietly. With "wndtimeup.lua" as the stats script it logs
    // the missing WndEndOfGameStats window and still ends.
    for (const TCase& test : {TCase{"", false}, TCase{"wndtimeup.lua", true}}) {
        auto made = std::make_unique<TestMiniGame>();
        TestMiniGame& game = *made;
        game.statsScript = test.statsScript;
        // Pushed directly rather than started from the catalogue, the game runs no script, so no
        // SetClock is called.
        Manager().PushActivity(std::move(made)); // no script: no SetClock
        Step();
        ASSERT_EQ(game.GetSandClock(), nullptr);
        CloseTopDialog();
        game.EndPlayEarly();
        // The loop allows up to three updates and stops once the manager is empty.
        for (int i = 0; i < 3 && Manager().GetActivityCount() > 0; ++i)
            Step();
        EXPECT_EQ(Manager().GetActivityCount(), 0u) << test.statsScript;
        const bool said =
            mEngine.Log().find("no window \"WndEndOfGameStats\"") != std::string::npos;
        EXPECT_EQ(said, test.saysMissing) << test.statsScript;
        // Leftover dialogs are closed so the next case starts with an empty modal stack.
        while (Dialogs() > 0)
            CloseTopDialog();
    }
}

TEST_F(BaseMiniGameOnEngine, ContinuingToALevelWithoutTheLoadingWindowEndsTheMinigame)
{
    TestMiniGame& game = Start(0);
    game.SetContinueToLevel(true);
    PlayFrom(game);
    game.EndPlayEarly();
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(Manager().GetActivityCount(), 0u);
    // Without a loading window the level is not started, the message is logged, and the minigame
    // ends within three updates.
    EXPECT_NE(mEngine.Log().find("no loading window \"WndLoading\" in wndloading.lua; level "
                                 "\"meadow\" is not started"),
              std::string::npos);
}

// The game object's way into the level reached, recording what it was asked to start.
class RecordingLevelLauncher final : public LevelLauncher
{
public:
    RecordingLevelLauncher(std::vector<std::string>& started, bool opens)
        : mStarted(started), mOpens(opens)
    {
    }
    // Records "key sublevel" and returns whether the loading window opened.
    bool StartLevel(const TString& key, int32_t sublevel) override
    {
        mStarted.push_back(std::string(key.CStr()) + " " + std::to_string(sublevel));
        return mOpens;
    }

private:
    std::vector<std::string>& mStarted;
    bool mOpens;
};

TEST_F(BaseMiniGameOnEngine, AMinigameThatOpensALevelIsHandedToTheLevelReachedOnce)
{
    struct TCase
    {
        bool opens;        // the loading window opened
        size_t activities; // running after the steps
    };
    // When the loading window opens, the game keeps running (one activity), because that window
    // ends it. When it does not open, the game ends as usual. In both cases the launcher is asked
    // exactly once over six updates.
    for (const TCase& test : {TCase{true, 1}, TCase{false, 0}}) {
        std::vector<std::string> started;
        BaseGame::Instance()->SetLevelLauncher(
            std::make_unique<RecordingLevelLauncher>(started, test.opens));
        TestMiniGame& game = Start(0);
        game.SetContinueToLevel(true);
        PlayFrom(game);
        game.EndPlayEarly();
        for (int i = 0; i < 6; ++i)
            Step();
        EXPECT_EQ(started, std::vector<std::string>{"meadow 0"}) << "asked once: " << test.opens;
        EXPECT_EQ(Manager().GetActivityCount(), test.activities)
            << "the loading window ends it; without one it ends as usual: " << test.opens;
        // Cleanup pops the activities and closes the dialogs, so the next case starts empty.
        while (Manager().GetActivityCount() > 0)
            Manager().PopActivity();
        while (Dialogs() > 0)
            CloseTopDialog();
    }
}

TEST_F(BaseMiniGameOnEngine, ItsLuaFunctionsEndWithIt)
{
    Start(0);
    // The two calls change the duration to 30 and add a dock next to the sand clock in the top
    // layer.
    mEngine.WindowScript().DoLuaString("SetDuration(30) SetHudDock(5, 6)");
    auto* game = KindCast<TestMiniGame>(Manager().GetCurrentActivity());
    EXPECT_EQ(game->GetDuration(), 30);
    EXPECT_EQ(game->GetTopLayer().GetChildCount(), 2u) << "the sand clock and the dock";
    Manager().PopActivity();
    // After the pop, each of these Lua functions logs that its object no longer exists instead of
    // acting.
    for (const char* call : {"ResetMinigame()", "SetDuration(5)", "SetScoreTextPosition(1, 2)",
                             "SetHudDock(1, 2)", "SetMenuButton(1, 2)", "SetClock(1, 2)"}) {
        mEngine.WindowScript().DoLuaString(call);
        // The text before '(' is the function name, so "SetHudDock(1, 2)" gives "SetHudDock".
        const std::string name = std::string(call).substr(0, std::string(call).find('('));
        EXPECT_NE(mEngine.Log().find(name + ": its object no longer exists"), std::string::npos)
            << call;
    }
}

} // namespace
