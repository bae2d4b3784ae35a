/*
 * Tests GetUserDataFolder and GetFullPath, with the per-user data home pointed through
 * XDG_DATA_HOME at a temporary folder. Cases cover per-user and all-users folders, a null and an
 * empty publisher, a buffer too small for the path, null arguments, and joining a relative path to
 * the working folder.
 */
#include "engine/foundation/files/DataFolders.h"

#include "tests/support/EngineStateTest.h"
#include "tests/support/TScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Points the per-user data home at a temporary folder for one test.
class DataFoldersTest : public EngineStateTest
{
protected:
    TTempFolder mTemp;
    // Built after mTemp because members initialise in declaration order, so the folder's path
    // exists when the variable is set from it; swapping the two lines would read the path of an
    // unbuilt folder.
    TScopedEnvironment mDataHome{"XDG_DATA_HOME", mTemp.Path().c_str()};
};

TEST_F(DataFoldersTest, UserAndCommonFoldersAreMadeBelowTheDataHome)
{
    // allUsers adds "common" below the publisher, a null publisher falls back to a fixed folder
    // name, and an empty one drops the publisher level; every expected path ends with a slash.
    struct TCase
    {
        bool allUsers;
        const char* publisher;
        std::string expected;
    } cases[] = {
        {false, "yolt", mTemp.Path() + "/yolt/velmora/"},
        {true, "yolt", mTemp.Path() + "/yolt/common/velmora/"},
        {false, nullptr, mTemp.Path() + "/Halvorn/velmora/"},
        {false, "", mTemp.Path() + "/velmora/"},
    };
    for (const TCase& c : cases) {
        char buffer[512] = {};
        // A return of 0 means the path fit into buffer; the folder must also exist on disk
        // afterwards.
        EXPECT_EQ(GetUserDataFolder(c.allUsers, "velmora", c.publisher, buffer, sizeof buffer), 0);
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
}

TEST_F(DataFoldersTest, ASmallBufferGetsTheNeededSizeAndNothingIsCreated)
{
    const std::string expected = mTemp.Path() + "/yolt/velmora/";
    char buffer[8] = {};
    // With only 8 bytes the call returns the size it needs, the path's length plus one for the
    // terminating zero, and it makes no folder.
    EXPECT_EQ(GetUserDataFolder(false, "velmora", "yolt", buffer, sizeof buffer),
              static_cast<int>(expected.size() + 1));
    EXPECT_FALSE(std::filesystem::exists(mTemp / "yolt"));
    // A null application name or a null buffer fails with -1.
    EXPECT_EQ(GetUserDataFolder(false, nullptr, "yolt", buffer, sizeof buffer), -1);
    EXPECT_EQ(GetUserDataFolder(false, "velmora", "yolt", nullptr, 8), -1);
}

TEST_F(DataFoldersTest, FullPathsJoinTheWorkingFolder)
{
    EXPECT_EQ(GetFullPath("/abs/x"), TString("/abs/x"));
    const TString full = GetFullPath("rel/x");
    EXPECT_EQ(full.CharAt(0), '/');
    // The relative part is appended after the working folder, so it ends the result: "rel/x" is 5
    // characters, and Find returns Length minus 5.
    EXPECT_EQ(full.Find("rel/x"), full.Length() - 5);
}

} // namespace
