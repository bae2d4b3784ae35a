// The game object on the tests' in-process engine, with scripted activities and
// recording transitions: when an activity ends and what opens next, the input handed on,
// the Lua functions, and its teardown.

#include "game/core/game/BaseGame.h"

#include "engine/graphics/TTexture.h"
#include "engine/script/TScript.h"
#include "tests/game/core/game/GameTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using YOLT::Core::BaseGame;
using YOLT::Core::Testing::RecordingTransitions;
using YOLT::Core::Testing::ScriptedActivity;
using YOLT::Core::Testing::ScriptedActivityStack;

// Starts the in-process engine, then creates the game. It gives the game a scripted activity stack
// and recording transitions, and keeps plain pointers to both so tests can script and inspect
// them.
class BaseGameOnEngine : public EngineStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        BaseGame& game = BaseGame::Create();
        auto activities = std::make_unique<ScriptedActivityStack>();
        // The pointer is taken before the move, because the game owns the stack afterwards; it
        // stays valid only until BaseGame::Destroy.
        mActivities = activities.get();
        game.SetActivities(std::move(activities));
        auto transitions = std::make_unique<RecordingTransitions>();
        mTransitions = transitions.get();
        game.SetTransitions(std::move(transitions));
    }
    // Destroying the game frees the stack and the transitions, so mActivities and mTransitions
    // must not be used after this.
    void TearDown() override { BaseGame::Destroy(); }

    BaseGame& Game() { return *BaseGame::Instance(); }
    // Each pushed activity moves by (1, 0) per step. A finishAfter of 0 never finishes, and final
    // picks the ending comic as the next window.
    ScriptedActivity& Push(int finishAfter = 0, bool final = false)
    {
        return mActivities->Push(
            std::make_unique<ScriptedActivity>(1.0f, 0.0f, finishAfter, final));
    }

    TEngineFixture mEngine;
    ScriptedActivityStack* mActivities = nullptr;
    RecordingTransitions* mTransitions = nullptr;
};

TEST_F(BaseGameOnEngine, AFinishedActivityEndsThroughAFadeToTheNextWindow)
{
    struct TCase
    {
        bool final;
        const char* next;
    };
    // A non-final activity leads back to the level selector; the final one leads to the ending
    // comic.
    for (const TCase& test :
         {TCase{false, "swap wndlevelselectorx.lua"}, TCase{true, "swap wndendingcomic.lua"}}) {
        // The same recorder serves both cases, so the first case's swap is cleared here.
        mTransitions->started.clear();
        ScriptedActivity& activity = Push(2, test.final);
        // One step of two, so the activity is not yet finished and no transition starts.
        Game().Update();
        EXPECT_TRUE(mTransitions->started.empty());
        Game().Update();
        ASSERT_EQ(mTransitions->started, std::vector<std::string>{test.next});
        EXPECT_EQ(activity.steps, 2);
        EXPECT_EQ(Game().GetCurrentActivity(), &activity) << "popped only before the next window";
        // Finish runs the callback handed to StartSwapToModal, and that callback pops the
        // activities.
        mTransitions->Finish();
        EXPECT_EQ(Game().GetCurrentActivity(), nullptr);
    }
}

TEST_F(BaseGameOnEngine, ReturningToTheLevelSelectorEndsTheActivityWithoutAStep)
{
    // Push() never finishes on its own, so only the script's request can end it.
    ScriptedActivity& activity = Push();
    Game().Update();
    mEngine.WindowScript().DoLuaString("ReturnToLevelSelector()");
    Game().Update();
    EXPECT_EQ(activity.steps, 1) << "not stepped in the frame it ends";
    EXPECT_EQ(mTransitions->started, std::vector<std::string>{"swap wndlevelselectorx.lua"});
    mTransitions->Finish();
    // A further Update after the transition must not act on the same request again.
    Game().Update();
    EXPECT_EQ(mTransitions->started.size(), 1u) << "the request is taken once";
}

TEST_F(BaseGameOnEngine, WhileATransitionRunsAFinishedActivityStartsNoSecond)
{
    // Finishes after one step. The later Updates still step it while the swap is active, and they
    // start no second swap.
    ScriptedActivity& activity = Push(1);
    Game().Update();
    Game().Update();
    Game().Update();
    EXPECT_EQ(mTransitions->started.size(), 1u);
    EXPECT_EQ(activity.steps, 3) << "it keeps stepping until the transition pops it";
    mTransitions->Finish();
    EXPECT_EQ(mActivities->popAlls, 1);
    Game().Update();
    EXPECT_EQ(mTransitions->started.size(), 1u);
}

TEST_F(BaseGameOnEngine, InputReachesTheCurrentActivityOnly)
{
    const TPoint point{12, 34};
    // With an empty stack, input is reported as not handled.
    EXPECT_FALSE(Game().OnMouseDown(point)) << "no activity";
    EXPECT_FALSE(Game().OnKeyDown(32, 0));
    // Pushed later, top becomes current; below must see neither input nor draws.
    ScriptedActivity& below = Push();
    ScriptedActivity& top = Push();
    EXPECT_TRUE(Game().OnMouseDown(point));
    EXPECT_TRUE(Game().OnRightMouseDown(point));
    EXPECT_TRUE(Game().OnMouseMove(point));
    EXPECT_TRUE(Game().OnMouseUp(point));
    EXPECT_TRUE(Game().OnKeyDown(32, 2));
    Game().OnDisplayChanged();
    Game().Draw();
    EXPECT_EQ(top.input, (std::vector<std::string>{"down 12,34", "right 12,34", "move 12,34",
                                                   "up 12,34", "key 32 2"}));
    EXPECT_EQ(top.displayChanges, 1);
    EXPECT_EQ(top.draws, 1);
    EXPECT_TRUE(below.input.empty());
    EXPECT_EQ(below.draws, 0);
}

TEST_F(BaseGameOnEngine, ScriptsOpenWindowsThroughTheTransitions)
{
    // Each Lua function maps to one transition call: swap, do, and fade.
    mEngine.WindowScript().DoLuaString("SwapToModalWithTransition('wndoptions.lua')\n"
                                       "DoModalWithTransition('wndcredits.lua')\n"
                                       "FadeOut()");
    EXPECT_EQ(mTransitions->started,
              (std::vector<std::string>{"swap wndoptions.lua", "do wndcredits.lua", "fade"}));
}

TEST_F(BaseGameOnEngine, WithoutTransitionsTheNextWindowOpensAtOnceAndTheLogSaysSo)
{
    // With no transitions, the finished activity is popped inside Update itself.
    Game().SetTransitions(nullptr);
    Push(1);
    Game().Update();
    EXPECT_EQ(mActivities->popAlls, 1);
    EXPECT_EQ(Game().GetCurrentActivity(), nullptr);
    mEngine.WindowScript().DoLuaString("FadeOut()");
    const std::string log = mEngine.Log();
    const std::string line = "game: screen transitions are not yet available";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // The search resumes one past the first match, so a second copy of the line would be found.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "said once";
}

// The log lines that say an ended activity's memory went back to the system, each from
// its first figure on.
std::vector<std::string> MemoryLines(const std::string& log)
{
    // The fixed text of the format string up to its first '%', which precedes the first figure.
    const std::string prefix(BaseGame::kMemoryReturnedLog,
                             std::strcspn(BaseGame::kMemoryReturnedLog, "%"));
    std::vector<std::string> lines;
    // Every occurrence yields the text from the first figure to the end of its line. A last line
    // without a newline still works, because substr clamps the oversized length to the end.
    for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
        lines.push_back(log.substr(at + prefix.size(), log.find('\n', at) - at - prefix.size()));
    return lines;
}

// Each activity's end hands what its objects freed back to the system, once, whether
// the next window comes through a fade or at once, and the log says what is resident.
TEST_F(BaseGameOnEngine, EveryEndedActivityHandsItsMemoryBack)
{
    // The fade pass runs first, because the second pass removes the transitions for good. before
    // counts lines left by earlier passes.
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "through a fade" : "at once");
        if (!fade)
            Game().SetTransitions(nullptr);
        const size_t before = MemoryLines(mEngine.Log()).size();
        for (int day = 0; day < 2; ++day) {
            Push(1);
            Game().Update();
            // Through a fade, the line appears only once Finish pops the activity, so day 0 still
            // shows before. At once, popping happens during Update, so the count already includes
            // this day.
            EXPECT_EQ(MemoryLines(mEngine.Log()).size(), before + day + (fade ? 0 : 1))
                << "not before the activities are popped";
            if (fade)
                mTransitions->Finish();
            EXPECT_EQ(Game().GetCurrentActivity(), nullptr);
        }
        const std::vector<std::string> lines = MemoryLines(mEngine.Log());
        ASSERT_EQ(lines.size(), before + 2);
        double resident = 0.0;
        double previous = 0.0;
        // The last line must parse as two figures, resident now and the previous value, and both
        // must be positive.
        ASSERT_EQ(
            std::sscanf(lines.back().c_str(), "%lf MB resident, %lf MB", &resident, &previous), 2)
            << lines.back();
        EXPECT_GT(resident, 0.0);
        EXPECT_GT(previous, 0.0);
    }
}

TEST_F(BaseGameOnEngine, MoneyAndEarningsGoToTheProgressRecord)
{
    // 12.5 - 2.25 = 10.25. Earnings are kept apart from the money total.
    Game().AddMoney(12.5f);
    Game().AddMoney(-2.25f);
    Game().AddEarnings(40.0f);
    EXPECT_FLOAT_EQ(Game().GetMoney(), 10.25f);
    EXPECT_FLOAT_EQ(Game().GetUserData().GetMoney(), 10.25f);
    EXPECT_FLOAT_EQ(Game().GetUserData().GetEarnings(), 40.0f);
}

// The activities' own teardown pops their music through the game object.
TEST_F(BaseGameOnEngine, ActivitiesGoFirstWhileTheGameIsStillReachable)
{
    bool reached = false;
    // Runs from the activity's destructor during Destroy and records whether the game instance can
    // still be reached at that moment.
    Push().onDestroy = [&reached] {
        BaseGame* game = BaseGame::Instance();
        reached = game != nullptr;
        if (game != nullptr)
            game->GetMusic().PopSound();
    };
    BaseGame::Destroy();
    EXPECT_TRUE(reached);
    EXPECT_EQ(BaseGame::Instance(), nullptr);
    // Once the game is gone, the Lua function logs that its object no longer exists.
    mEngine.WindowScript().DoLuaString("ReturnToLevelSelector()");
    EXPECT_NE(mEngine.Log().find("ReturnToLevelSelector: its object no longer exists"),
              std::string::npos);
}

TEST_F(BaseGameOnEngine, TheGeneratorIsSeededFromThePlatform)
{
    const uint32_t first = Game().GetRandom().NextUInt32();
    // A second game object draws its own seed, so its first number differs from the first game's.
    BaseGame::Create();
    EXPECT_NE(BaseGame::Instance()->GetRandom().NextUInt32(), first)
        << "a new game draws a new seed";
}

TEST_F(BaseGameOnEngine, TheGameKeepsOneGlowPerPictureForItsLifetime)
{
    const std::shared_ptr<TTexture> source = TTexture::Create(16, 16, true);
    const std::shared_ptr<TTexture> glow =
        Game().GetGlowTexture(source, 4, TColor(1, 1, 0, 1), 1.0f, 1);
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(glow, source);
    // The cached glow is keyed by the source picture; a later request with other settings gets the
    // first glow back.
    EXPECT_EQ(Game().GetGlowTexture(source, 2, TColor(0, 0, 1, 1), 0.5f, 2), glow)
        << "the first request decides the glow";
    EXPECT_EQ(Game().GetGlowTexture(nullptr, 4, TColor(1, 1, 0, 1), 1.0f, 1), nullptr);

    // The glow cache lives with the game object, so a fresh game builds a new glow.
    BaseGame::Destroy();
    BaseGame::Create();
    EXPECT_NE(Game().GetGlowTexture(source, 4, TColor(1, 1, 0, 1), 1.0f, 1), glow)
        << "a new game object builds its glows anew";
}

} // namespace
