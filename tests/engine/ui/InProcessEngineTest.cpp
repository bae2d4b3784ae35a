// The tests' in-process engine (tests/support/TEngineFixture.h): the real engine started
// headless in the test process, stepped by hand.

#include "engine/foundation/app/TEngine.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/foundation/core/TTask.h"
#include "engine/foundation/core/TTaskList.h"
#include "engine/foundation/host/TGameState.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowScriptLink.h"
#include "tests/support/AnimationTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Counts its runs; finished after limit runs (never with a limit of 0).
class TCountingEngineTask final : public TTask
{
public:
    // mRuns is a reference to the caller's counter, which must outlive the task. A limit of 0 is
    // never reached, because the counter is increased before it is compared.
    TCountingEngineTask(int& runs, int limit = 0) : mRuns(runs), mLimit(limit) {}
    // Returning false at the limit ends the task, as the task-list test's 1, 2, 3, 3 shows.
    bool DoTask() override { return ++mRuns != mLimit; }

private:
    int& mRuns;
    int mLimit;
};

std::string GameState(const char* key)
{
    // The state is copied into a std::string, so the result stays valid after the state changes.
    return TGameState::Get()->GetState(key).CStr();
}

using InProcessEngine = EngineStateTest;

// A 64 x 48 display.
TEngineFixture::TOptions SmallDisplay()
{
    TEngineFixture::TOptions options;
    options.width = 64;
    options.height = 48;
    return options;
}

// The script sees the stepped clock, not wall time. Pause(30) is still waiting after 16 ms and has
// ended after 32, when GetTimer reads 32, and the posted quit must arrive within three more steps
// of 16 ms.
TEST_F(InProcessEngine, RunsAWindowScriptOnTheClockItSteps)
{
    TEngineFixture engine;
    engine.WriteContent(
        "strings.xml", "<Workbook><Worksheet><Table><Row><Cell><Data>hello</Data></Cell>"
                       "<Cell><Data>Hello, %1%</Data></Cell></Row></Table></Worksheet></Workbook>");
    engine.WriteContent("scripts/main.lua",
                        "return function()\n"
                        "  SetState('opened', GetString('hello', 'guest') .. ';' .. GetTimer())\n"
                        "  Pause(30)\n"
                        "  SetState('paused', '' .. GetTimer())\n"
                        "  PostMessage(CreateNamedMessage(kQuitNow, ''))\n"
                        "end\n");
    ASSERT_TRUE(engine.Start(SmallDisplay()));
    // The string "Hello, %1%" fills its %1% with the default given to GetString.
    EXPECT_EQ(engine.Strings().GetString("hello", "you"), TString("Hello, you"));
    EXPECT_EQ(dynamic_cast<TScript*>(engine.Windows().GetWindowScript()), &engine.WindowScript());
    EXPECT_NE(engine.WindowScript().GetState(), nullptr);

    ASSERT_TRUE(
        engine.Windows().RunScriptFile(engine.Windows().GetRootWindow(), "scripts/main.lua"));
    EXPECT_EQ(GameState("opened"), "Hello, guest;0");
    engine.Step(16);
    EXPECT_EQ(GameState("paused"), "") << "Pause(30) still waits after 16 ms";
    EXPECT_FALSE(engine.HasQuit());
    engine.Step(16);
    EXPECT_EQ(GameState("paused"), "32");
    EXPECT_TRUE(engine.StepUntil([&] { return engine.HasQuit(); }, 16, 3));
}

TEST_F(InProcessEngine, PlaysAnAnimatedSpriteOnThePlatformsTaskList)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start(SmallDisplay()));
    // Animations run on the platform's own task list, so engine.Step advances them.
    EXPECT_EQ(&TGraphicsHost::Get().GetAnimationTasks(), &engine.Platform().GetTaskList());

    std::vector<uint32_t> sheet(24 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x)
            sheet[y * 24 + x] = SheetPixel(x, y);
    ASSERT_TRUE(WritePngImage("user:fx/sheet.png", sheet.data(), 24, 8, 24 * 4));
    // The "user:" prefix used above refers to this user folder, so the XML lands beside sheet.png.
    std::ofstream(engine.Platform().GetData().GetUserFolder().CStr() + std::string("/fx/three.xml"))
        << StripXml("sheet.png", 3, 8, 8);
    std::shared_ptr<TAnimatedTexture> animation = TAnimatedTexture::Get("user:fx/three");
    ASSERT_NE(animation, nullptr);

    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
    sprite->SetTexture(animation);
    sprite->Play("DoAnim"); // the default script: each frame 60 ms
    std::vector<int> frames{sprite->GetCurrentFrame()};
    // Steps of 59 ms, 1 ms, then 60 ms twice: the frame changes exactly at 60 and 120 ms. At 180
    // ms it stays on the last frame and playback has finished.
    for (uint32_t ms : {59, 1, 60, 60}) {
        engine.Step(ms);
        frames.push_back(sprite->GetCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 2, 2}));
    EXPECT_FALSE(sprite->IsPlaying(0)) << "finished after 180 ms";
}

TEST_F(InProcessEngine, RunsTasksEachStepAndRefreshTasksWhenTheDisplayIsSetUpAgain)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start(SmallDisplay()));
    int taskRuns = 0;
    int refreshRuns = 0;
    // This task ends after its third run, while the refresh task has no limit and never ends.
    engine.Platform().AddTask(std::make_unique<TCountingEngineTask>(taskRuns, 3));
    engine.Platform().AddRefreshTask(std::make_unique<TCountingEngineTask>(refreshRuns));
    std::vector<int> runs;
    for (int i = 0; i < 4; ++i) {
        engine.Step(10);
        runs.push_back(taskRuns);
    }
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3, 3})) << "one run a step, until it finished";
    EXPECT_EQ(refreshRuns, 0);
    // SetDisplay runs the refresh tasks once, and a later ordinary step does not run them again.
    engine.Platform().SetDisplay(80, 60, false);
    EXPECT_EQ(refreshRuns, 1) << "a new display mode gets the assets back, then refreshes";
    engine.Step(10);
    EXPECT_EQ(refreshRuns, 1);
}

TEST_F(InProcessEngine, TheClockAndTheRandomGeneratorStartWhereTheTestSays)
{
    std::vector<std::vector<uint32_t>> draws;
    // Two runs with seed 7 must draw the same numbers, and seed 8 must draw different ones.
    for (uint32_t seed : {7u, 7u, 8u}) {
        TEngineFixture engine;
        TEngineFixture::TOptions options;
        options.seed = seed;
        options.startTime = 5000;
        options.width = 0;
        ASSERT_TRUE(engine.Start(options));
        // The platform timer starts at 0 whatever the start time. Time() adds the steps to the
        // start time: 5000 + 25 = 5025.
        EXPECT_EQ(engine.Platform().GetTimer(), 0u);
        engine.Step(25);
        EXPECT_EQ(engine.Platform().GetTimer(), 25u);
        EXPECT_EQ(engine.Time().GetMilliseconds(), 5025u);
        draws.push_back({engine.Platform().Random(), engine.Platform().Random()});
    }
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_NE(draws[0], draws[2]);
}

TEST_F(InProcessEngine, StopsCleanlyAndStartsAgain)
{
    TEngineFixture engine;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Starting again after Stop must bring up a fresh platform and window manager. Stop must
        // clear both globals, which the checks on GetInstance and GetWindowManager read.
        ASSERT_TRUE(engine.Start(SmallDisplay()));
        EXPECT_TRUE(engine.IsRunning());
        EXPECT_EQ(TPlatform::GetInstance(), &engine.Platform());
        ASSERT_NE(GetWindowManager(), nullptr);
        EXPECT_EQ(engine.Windows().GetRootWindow()->GetWidth(), 64);
        engine.Step(16);
        EXPECT_NE(engine.Log().find(TEngine::kStartedLog), std::string::npos);
        engine.Stop();
        EXPECT_FALSE(engine.IsRunning());
        EXPECT_EQ(TPlatform::GetInstance(), nullptr);
        EXPECT_EQ(GetWindowManager(), nullptr);
        EXPECT_NE(engine.Log().find(TEngine::kShutdownDoneLog), std::string::npos);
    }
    engine.Stop(); // twice is harmless
}

} // namespace
