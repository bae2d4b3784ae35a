// A day whose own content is damaged: its day script missing, empty, a folder or a
// device, its story missing, its property table missing, its floor unusable. Each is
// said in a log line naming the file; a day whose floor cannot be walked is refused.

#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/nav/NavGraphLoader.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/support/FixtureFile.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace YOLT::Velmora {
namespace {

namespace fs = std::filesystem;

// Paths relative to the harness's assets folder: the garden's first day script and its floor file.
constexpr const char* kDayScript = "scripts/levels/garden1.lua";
constexpr const char* kFloor = "levels/garden.xml";

using Testing::FixtureFile;

// Fills a printf format that has up to three %s with the given strings; snprintf ignores any
// arguments the format does not use. Lines are cut to 511 characters. Example:
// Printed(kRefusedLog, "scripts/levels/garden", kFloor).
std::string Printed(const char* format, const std::string& a, const std::string& b = "",
                    const std::string& c = "")
{
    char line[512];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str());
    return line;
}

class DayContentProblemsTest : public EngineStateTest
{
protected:
    // Stops the harness after each test. The looping tests also stop it after each case, so that
    // each Start begins afresh.
    void TearDown() override { mHarness.Stop(); }

    // Starts the harness with extra content, damages the content folder, starts the
    // garden's first day.
    BaseLevel* StartDamaged(const SpaHarness::Options& options,
                            const std::function<void(const fs::path&)>& damage)
    {
        // Returns null if the harness fails to start. The damage runs after Start has written the
        // content and before the level loads it, so the level sees the damaged files.
        if (!mHarness.Start(options))
            return nullptr;
        damage(mHarness.Engine().Folder() / "assets");
        return mHarness.StartLevel("garden", 0);
    }

    // A substring search over the whole engine log.
    bool Logged(const std::string& line)
    {
        return mHarness.Engine().Log().find(line) != std::string::npos;
    }

    SpaHarness mHarness;
};

TEST_F(DayContentProblemsTest, ADayScriptThatIsMissingEmptyAFolderADeviceOrFailsIsNamed)
{
    struct Case
    {
        const char* name;
        const char* key;    // the catalogue's level
        const char* script; // its first day's script
        SpaHarness::Options options;
        std::function<void(const fs::path&)> damage;
        const char* problem;
    };
    // Leaves the content as it is, for cases whose problem comes from options or from a missing
    // file.
    const auto none = [](const fs::path&) {};
    const Case cases[] = {
        // The bare level has no day scripts.
        {"missing", "bare", "scripts/levels/bare1.lua", {}, none, "does not exist"},
        {"empty", "garden", kDayScript, {.content = {{kDayScript, ""}}}, none, "is empty"},
        {"a folder",
         "garden",
         kDayScript,
         {},
         [](const fs::path& assets) {
             // The script's path becomes a folder with a subfolder, so it is a directory that is
             // not empty.
             fs::remove_all(assets / kDayScript);
             fs::create_directories(assets / kDayScript / "inside");
         },
         "is a folder"},
        {"a device",
         "garden",
         kDayScript,
         {},
         [](const fs::path& assets) {
             fs::remove_all(assets / kDayScript);
             // The path becomes a symlink to a device, which exists but is not a regular file.
             // This needs a POSIX system.
             fs::create_symlink("/dev/zero", assets / kDayScript);
         },
         "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts its own harness and stops it after its check.
        ASSERT_TRUE(mHarness.Start(c.options));
        c.damage(mHarness.Engine().Folder() / "assets");
        BaseLevel* level = mHarness.StartLevel(c.key, 0);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(Logged(Printed(Core::kActivityScriptLog, c.script, c.problem)))
            << mHarness.Engine().Log();
        mHarness.Stop();
    }
}

TEST_F(DayContentProblemsTest, APatienceOfTheWrongTypeOrOutOfRangeIsRefusedByFileAndKey)
{
    // The garden's level script sets 25000 before its day script runs.
    const char* values[] = {"'abc'", "0", "-5", "0/0", "1e12", "{}"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        SpaHarness::Options options;
        options.content = {{kDayScript, std::string("SetCustomerPatienceTimer(") + value + ")"}};
        BaseLevel* level = StartDamaged(options, [](const fs::path&) {});
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(BaseLevel::GetCustomerPatienceTime(), 25000);
        // The log line names both the day file and the call.
        EXPECT_TRUE(Logged("spa: scripts/levels/garden: SetCustomerPatienceTimer("))
            << mHarness.Engine().Log();
        mHarness.Stop();
    }
}

TEST_F(DayContentProblemsTest, AMissingStoryIsNamed)
{
    SpaHarness::Options options;
    options.content = {{"scripts/activities/activityinitialization.lua",
                        FixtureFile("scripts/activities/activityinitialization.lua") +
                            "\ngardenProps.sub1.entryStory = 'scripts/stories/gone.lua'\n"}};
    BaseLevel* level = StartDamaged(options, [](const fs::path&) {});
    ASSERT_NE(level, nullptr);
    // The story is asked for directly, without running updates.
    level->ShowEntryStory();
    EXPECT_TRUE(
        Logged(Printed(Core::kActivityScriptLog, "scripts/stories/gone.lua", "does not exist")))
        << mHarness.Engine().Log();
}

TEST_F(DayContentProblemsTest, AMissingPropertyTableIsNamedAndNoNamelessPictureIsAskedFor)
{
    SpaHarness::Options options;
    options.content = {
        {"scripts/activities/activityinitialization.lua",
         FixtureFile("scripts/activities/activityinitialization.lua") + "\ngardenProps = nil\n"}};
    BaseLevel* level = StartDamaged(options, [](const fs::path&) {});
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(Logged(Printed(Core::ActivityManager::kNoPropertiesLog, "gardenProps",
                               Core::ActivityManager::kPropertiesScript, "scripts/levels/garden")))
        << mHarness.Engine().Log();
    // An asset request with an empty name would log this text, so its absence shows that no
    // picture was asked for under a missing name.
    EXPECT_FALSE(Logged("asset not found:  (")) << mHarness.Engine().Log();
}

TEST_F(DayContentProblemsTest, ADayWhoseFloorCannotBeWalkedIsRefusedByName)
{
    struct Case
    {
        const char* name;
        const char* floor; // null: no floor file
        const char* loaderLog;
    };
    // Each kind of unusable floor is paired with the loader's log format that names it.
    const Case cases[] = {
        {"missing", nullptr, Core::GraphNavigation::NavGraphLoader::kUnreadableLog},
        {"empty", "", Core::GraphNavigation::NavGraphLoader::kNoNodesLog},
        {"garbage", "\x01\x02 <<< not a floor", Core::GraphNavigation::NavGraphLoader::kNoNodesLog},
        {"no edges", "<G><Nodes><N X=\"1\" Y=\"2\"/></Nodes></G>",
         Core::GraphNavigation::NavGraphLoader::kNoEdgesLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is captured by reference. A null floor deletes the file; any other text
        // truncates the file and writes that text in its place.
        BaseLevel* level = StartDamaged({}, [&c](const fs::path& assets) {
            if (c.floor == nullptr)
                fs::remove(assets / kFloor);
            else
                std::ofstream(assets / kFloor, std::ios::trunc) << c.floor;
        });
        ASSERT_NE(level, nullptr);
        // Refused, and two lines name the floor: the loader's line and the level's own refusal,
        // which names the day too.
        EXPECT_TRUE(level->IsRefused());
        EXPECT_TRUE(Logged(Printed(c.loaderLog, kFloor))) << mHarness.Engine().Log();
        EXPECT_TRUE(Logged(Printed(BaseLevel::kRefusedLog, "scripts/levels/garden", kFloor)))
            << mHarness.Engine().Log();
        // It reports finished without results and goes before it ever started.
        EXPECT_TRUE(level->IsFinished());
        EXPECT_FALSE(level->AreResultsShown());
        // Ten updates are enough for the manager to drop the refused level.
        mHarness.RunUpdates(10);
        EXPECT_EQ(mHarness.GetLevel(), nullptr);
        mHarness.Stop();
    }
    // The fixture's own floor is walked.
    BaseLevel* level = StartDamaged({}, [](const fs::path&) {});
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsRefused());
}

} // namespace
} // namespace YOLT::Velmora
