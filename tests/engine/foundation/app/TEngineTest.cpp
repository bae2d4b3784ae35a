/*
 * Drives TEngine through Start and Stop within one process and checks that TPlatform::GetInstance
 * follows it: set while started, and null after Stop or a declined start. ExitCodeFor maps each
 * start result to a process exit code, and a second engine is refused while the first still runs.
 */
#include "engine/foundation/app/TEngine.h"

#include "engine/foundation/app/TPlatform.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test its own root with an assets folder and points the data and runtime folders
// there, so the log, the user files and the instance lock stay inside it.
class TEngineTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora_engine_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        fs::create_directories(mRoot / "assets");
        mDataHome.emplace("XDG_DATA_HOME", (mRoot / "data").c_str());
        mRuntime.emplace("XDG_RUNTIME_DIR", mRoot.c_str()); // the instance lock's folder
    }
    void TearDown() override
    {
        mRuntime.reset();
        mDataHome.reset();
        fs::remove_all(mRoot);
    }

    // Prepends the quoted working-folder switch: Line("--multiple") gives -wd="<root>" --multiple.
    TString Line(const std::string& switches) const
    {
        return ("-wd=\"" + mRoot.string() + "\" " + switches).c_str();
    }

    fs::path mRoot;
    std::optional<TScopedEnvironment> mDataHome;
    std::optional<TScopedEnvironment> mRuntime;
};

TEST_F(TEngineTest, StartsAndStopsAgainWithoutEndingTheProcess)
{
    TEngine engine;
    EXPECT_EQ(engine.Stop(), 0) << "nothing to stop";
    // The second run shows that a stopped engine can be started again in the same process.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(engine.Start(Line("--multiple"), 0, false), TEngine::TStartResult::Started);
        ASSERT_NE(engine.GetPlatform(), nullptr);
        EXPECT_EQ(TPlatform::GetInstance(), engine.GetPlatform());
        EXPECT_EQ(engine.Stop(), 0);
        EXPECT_EQ(engine.GetPlatform(), nullptr);
        EXPECT_EQ(TPlatform::GetInstance(), nullptr);
        EXPECT_EQ(engine.Stop(), 0) << "twice is harmless";
    }
}

TEST_F(TEngineTest, ADeclinedStartLeavesNothingRunningAndNamesTheExitCode)
{
    struct TCase
    {
        const char* switches;
        const char* videoDriver; // null: the test's own
        TEngine::TStartResult result;
        int exitCode;
    };
    // -wnd=12 is declined as Hosted with exit code -1; a video driver that does not exist gives
    // NoWindowSystem with exit code 1.
    const TCase cases[] = {
        {"-wnd=12", nullptr, TEngine::TStartResult::Hosted, -1},
        {"--multiple", "nonexistent", TEngine::TStartResult::NoWindowSystem, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.switches);
        std::optional<TScopedEnvironment> video;
        if (c.videoDriver != nullptr)
            video.emplace("SDL_VIDEODRIVER", c.videoDriver);
        TEngine engine;
        EXPECT_EQ(engine.Start(Line(c.switches), 0, false), c.result);
        EXPECT_EQ(engine.GetPlatform(), nullptr);
        EXPECT_EQ(TPlatform::GetInstance(), nullptr);
        EXPECT_EQ(engine.Stop(), 0);
        EXPECT_EQ(TEngine::ExitCodeFor(c.result), c.exitCode);
        // Clears the engine state that the declined start left behind before the next case runs.
        ResetEngineState();
    }
    EXPECT_EQ(TEngine::ExitCodeFor(TEngine::TStartResult::Started), 0);
    EXPECT_EQ(TEngine::ExitCodeFor(TEngine::TStartResult::NoMainWindow), 1);
}

TEST_F(TEngineTest, ASecondInstanceIsRefusedWhileTheFirstRuns)
{
    TEngine first;
    // Neither start passes --multiple, so the second meets the first's instance lock in the
    // fixture's runtime folder and leaves the facade to the first.
    ASSERT_EQ(first.Start(Line(""), 0, false), TEngine::TStartResult::Started);
    TEngine second;
    EXPECT_EQ(second.Start(Line(""), 0, false), TEngine::TStartResult::OtherInstanceRunning);
    EXPECT_EQ(second.GetPlatform(), nullptr);
    EXPECT_EQ(TPlatform::GetInstance(), first.GetPlatform());
    EXPECT_EQ(TEngine::ExitCodeFor(TEngine::TStartResult::OtherInstanceRunning), 0);
    EXPECT_EQ(first.Stop(), 0);
}

} // namespace
