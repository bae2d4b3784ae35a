/*
 * Checks the platform's path lookups against the environment and the file system: the executable's
 * path and folder, the data home taken from an absolute XDG_DATA_HOME or else from HOME, the
 * runtime folder's fallback, the desktop read from a user-dirs.dirs file, and changing the working
 * folder. Environment changes go through TScopedEnvironment inside blocks, one case per block.
 * Folder results are expected to end with a slash.
 */
#include "engine/platform/TSystemPaths.h"

#include "tests/support/TScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(TSystemPaths, ExecutableFolderHoldsTheExecutable)
{
    const std::string path = TSystemPaths::GetExecutablePath();
    const std::string folder = TSystemPaths::GetExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder must be a prefix of the executable's own path.
    EXPECT_EQ(path.compare(0, folder.size(), folder), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(TSystemPaths, DataHomeFollowsXdgThenHome)
{
    {
        TScopedEnvironment data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(TSystemPaths::GetDataHome(), "/srv/data/");
    }
    {
        // A relative XDG_DATA_HOME is passed over, so HOME with .local/share appended decides.
        TScopedEnvironment data("XDG_DATA_HOME", "relative/ignored");
        TScopedEnvironment home("HOME", "/home/tester");
        EXPECT_EQ(TSystemPaths::GetDataHome(), "/home/tester/.local/share/");
    }
    {
        TScopedEnvironment data("XDG_DATA_HOME", nullptr);
        TScopedEnvironment home("HOME", nullptr);
        // With neither variable given, the result is an empty string.
        EXPECT_EQ(TSystemPaths::GetDataHome(), "");
    }
}

TEST(TSystemPaths, RuntimeFolderFallsBackToTmp)
{
    // A runtime folder that does not exist gives /tmp/ instead.
    TScopedEnvironment runtime("XDG_RUNTIME_DIR", "/no/such/runtime");
    EXPECT_EQ(TSystemPaths::GetRuntimeFolder(), "/tmp/");
}

TEST(TSystemPaths, DesktopComesFromUserDirs)
{
    // The process id keeps this folder apart from other test runs at the same time.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velmora_paths_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "Schreibtisch");
    // The desktop is written as $HOME/Schreibtisch, so the lookup must expand $HOME from the HOME
    // set below.
    std::ofstream(root / "config" / "user-dirs.dirs")
        << "# written by a test\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    {
        // Clearing XDG_DESKTOP_DIR leaves the file to decide.
        TScopedEnvironment desktop("XDG_DESKTOP_DIR", nullptr);
        TScopedEnvironment home("HOME", root.c_str());
        TScopedEnvironment config("XDG_CONFIG_HOME", (root / "config").c_str());
        EXPECT_EQ(TSystemPaths::GetDesktopFolder(), (root / "Schreibtisch").string() + "/");
    }
    std::filesystem::remove_all(root);
}

TEST(TSystemPaths, WorkingFolderChanges)
{
    // The starting folder is kept so the process can return to it at the end.
    const std::string before = TSystemPaths::GetWorkingFolder();
    ASSERT_TRUE(TSystemPaths::SetWorkingFolder("/"));
    EXPECT_EQ(TSystemPaths::GetWorkingFolder(), "/");
    EXPECT_FALSE(TSystemPaths::SetWorkingFolder("/no/such/folder"));
    ASSERT_TRUE(TSystemPaths::SetWorkingFolder(before));
}

} // namespace
