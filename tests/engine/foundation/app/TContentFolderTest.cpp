/*
 * Checks how TContentFolder::Find picks the content folder from the executable's folder and an
 * installed path given relative to it. Each case builds its folders in a fresh temporary folder.
 * Going by the cases, the executable's folder wins when it holds an assets folder. The installed
 * folder is used only when it holds one, and otherwise the executable's folder is kept. A trailing
 * slash on the installed path changes nothing.
 */
#include "engine/foundation/app/TContentFolder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table; every path in it is relative to the temporary root.
struct TContentCase
{
    const char* name;
    std::vector<std::string> folders; // made below the temporary folder
    const char* executable;           // the executable's folder below it
    const char* installed;            // the installed content relative to the executable
    const char* expected;             // the content folder below it
};

const TContentCase kCases[] = {
    {"build folder", {"build/assets"}, "build/", "../share/velmora", "build/"},
    {"installed",
     {"usr/bin", "usr/share/velmora/assets"},
     "usr/bin/",
     "../share/velmora",
     "usr/share/velmora/"},
    {"installed with a slash",
     {"usr/bin", "usr/share/velmora/assets"},
     "usr/bin/",
     "../share/velmora/",
     "usr/share/velmora/"},
    {"beside wins over installed",
     {"usr/bin/assets", "usr/share/velmora/assets"},
     "usr/bin/",
     "../share/velmora",
     "usr/bin/"},
    {"installed folder without assets",
     {"usr/bin", "usr/share/velmora"},
     "usr/bin/",
     "../share/velmora",
     "usr/bin/"},
    {"no content anywhere", {"usr/bin"}, "usr/bin/", "../share/velmora", "usr/bin/"},
    {"no installed folder given",
     {"usr/bin", "usr/share/velmora/assets"},
     "usr/bin/",
     "",
     "usr/bin/"},
};

TEST(TContentFolderTest, FindsTheFolderHoldingTheContent)
{
    for (const TContentCase& test : kCases) {
        SCOPED_TRACE(test.name);
        // A new root for each case, so folders made for one case cannot satisfy another.
        TTempFolder root;
        for (const std::string& folder : test.folders)
            root.MakeFolder(folder);
        EXPECT_EQ(TContentFolder::Find(root / test.executable, test.installed),
                  root / test.expected);
    }
}

// An "assets" that is a file, not a folder, is no content.
TEST(TContentFolderTest, AnAssetsFileIsNoContent)
{
    TTempFolder root;
    root.Write("usr/bin/assets", "not a folder");
    root.MakeFolder("usr/share/velmora/assets");
    EXPECT_EQ(TContentFolder::Find(root / "usr/bin/", "../share/velmora"),
              root / "usr/share/velmora/");
}

TEST(TContentFolderTest, AnUnknownExecutableFolderStaysUnknown)
{
    // An empty executable folder gives an empty result even though an installed path is given.
    EXPECT_EQ(TContentFolder::Find("", "../share/velmora"), "");
}

} // namespace
