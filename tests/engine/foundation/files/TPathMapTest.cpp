/*
 * Tests TPathMap, which turns names into disk locations. Lower-case keys, filled by scanning the
 * assets folder and the data folders, map asset names to files. "::" names resolve against the
 * working folder, and "user:", "common:" and "desktop:" names resolve against the data folders.
 * SetUp builds an assets tree, a settings file and the three data folders in a temporary folder
 * and registers them. LoadFinalList then scans and applies the exclusion list from final.txt or
 * firstpeek.txt. Other tests cover enumeration, link cycles, read-only files, and names that climb
 * out of their folder, which must be refused, logged and never written.
 */
#include "engine/foundation/files/TPathMap.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TContainedPath.h"
#include "engine/foundation/files/TFile.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/LogLine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A working folder with an assets tree, a user and a common data folder.
class TPathMapTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        mTemp.Write("assets/scripts/config.lua", "config");
        mTemp.Write("assets/ui/Panel.PNG", "panel");
        mTemp.Write("assets/ui/deep/x.txt", "x");
        mTemp.Write("settings.txt", "s");
        mUser = mTemp.Write("user/strings_de.xml", "de");
        // Write returns the file's full path, so cutting at the last '/' leaves the user folder.
        mUser = mUser.substr(0, mUser.rfind('/'));
        mTemp.Write("user/lang/strings.xml", "lang");
        mCommon = mTemp.MakeFolder("common");
        mDesktop = mTemp.MakeFolder("desktop");
        // The working folder and the data folders are both set before any test resolves a name.
        Map().SetWorkingFolder(mTemp.Path().c_str());
        Map().SetDataFolders(mUser.c_str(), mCommon.c_str(), mDesktop.c_str());
    }

    static TPathMap& Map() { return TPathMap::Get(); }

    std::vector<std::string> Walk(const char* prefix, bool recursive)
    {
        std::vector<std::string> keys;
        TString cursor;
        // cursor carries the last key returned from one call to the next; it starts empty to begin
        // the walk.
        while (EnumeratePathMap(prefix, cursor, recursive)) {
            keys.push_back(cursor.CStr());
        }
        return keys;
    }

    TTempFolder mTemp;
    std::string mUser;
    std::string mCommon;
    std::string mDesktop;
};

TEST_F(TPathMapTest, ResolutionOrder)
{
    LoadFinalList();
    // A key set by hand is returned as given, and the disk is never checked for it.
    Map().Set("ghost.txt", "/no/such/file");
    const std::string config = mTemp / "assets/scripts/config.lua";
    struct TCase
    {
        const char* path;
        // true asks for a file that can be read now; false also accepts a data-folder location
        // that could be created, but still not a missing "::" file.
        bool mustExist;
        std::string expected;
    } cases[] = {
        {"ghost.txt", true, "/no/such/file"}, // a map hit is not checked on disk
        {"GHOST.TXT", true, "/no/such/file"},
        {"scripts/config.lua", true, config},
        {"assets/scripts/config.lua", true, config},
        {"assets\\scripts/config.lua", true, config},
        {"Assets/Scripts/Config.LUA", true, config},
        {"assetsx/scripts/config.lua", true, ""},
        {"Scripts\\Config.LUA", true, ""}, // lower-casing keeps the separator
        {"::settings.txt", true, mTemp / "settings.txt"},
        {"::SETTINGS.TXT", false, mTemp / "settings.txt"},
        {"::missing.txt", false, ""}, // "::" must be readable, even for writing
        {"user:strings_de.xml", true, mUser + "/strings_de.xml"},
        {"user:LANG\\Strings.xml", true, mUser + "/lang/strings.xml"},
        {"common:new.txt", true, ""},
        {"common:new.txt", false, mCommon + "/new.txt"},
        {"desktop:note.txt", false, mDesktop + "/note.txt"},
        {"nowhere.txt", false, ""},
    };
    for (const TCase& c : cases) {
        // ResolvePath returns the location, or an empty text when nothing matches.
        EXPECT_EQ(ResolvePath(c.path, c.mustExist).CStr(), c.expected)
            << c.path << " mustExist " << c.mustExist;
    }
}

TEST_F(TPathMapTest, ScanKeepsRealCaseInLocationsAndLowerCaseInKeys)
{
    LoadFinalList();
    // The key is lower case while the location keeps the file's real case, ".../Panel.PNG".
    EXPECT_EQ(Map().Find("ui/panel.png"), TString((mTemp / "assets/ui/Panel.PNG").c_str()));
    TFile file;
    ASSERT_TRUE(file.Open("UI/PANEL.png", kFileReadBinary));
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 5u);
    EXPECT_STREQ(buffer, "panel");
    EXPECT_EQ(Map().Find("ui/deep/x.txt").Length() > 0, true);
    // Data-folder files are keyed with their prefix, as "user:lang/strings.xml".
    EXPECT_EQ(Map().Find("user:lang/strings.xml"), TString((mUser + "/lang/strings.xml").c_str()));
}

TEST_F(TPathMapTest, ExclusionListKeepsFilesAndFoldersOut)
{
    // The list is split on spaces, tabs and line breaks and matched without case. "-*" drops the
    // names read before it, so only ui/deep, scripts/config.lua and user:strings_de.xml are
    // excluded.
    mTemp.Write("final.txt", "old.txt -* ui/deep\r\nSCRIPTS/CONFIG.LUA\tuser:strings_de.xml");
    LoadFinalList();
    EXPECT_TRUE(IsNotInFileList("old.txt")) << "-* drops the entries before it";
    EXPECT_FALSE(IsNotInFileList("ui/deep"));
    EXPECT_EQ(Map().Find("ui/deep/x.txt"), TString()) << "a folder entry keeps its subtree out";
    // An excluded key does not exist for FileExists, while a key that is not listed is still
    // found.
    EXPECT_FALSE(FileExists("scripts/config.lua"));
    EXPECT_TRUE(FileExists("ui/panel.png"));

    // An excluded data-folder file cannot be found for reading but resolves for writing.
    EXPECT_EQ(ResolvePath("user:strings_de.xml", true), TString());
    EXPECT_EQ(ResolvePath("user:strings_de.xml", false),
              TString((mUser + "/strings_de.xml").c_str()));
}

TEST_F(TPathMapTest, FirstPeekReadsItsOwnListAndLargeListsAreIgnored)
{
    mTemp.Write("final.txt", "scripts/config.lua");
    mTemp.Write("firstpeek.txt", "ui/panel.png");
    // With first peek on, firstpeek.txt is read instead of final.txt, so config.lua stays and
    // panel.png is excluded.
    Map().SetFirstPeek(true);
    LoadFinalList();
    EXPECT_TRUE(FileExists("scripts/config.lua"));
    EXPECT_FALSE(FileExists("ui/panel.png"));

    Map().Clear();
    Map().SetFirstPeek(false);
    // The padded list is 100019 bytes long; since it is ignored it excludes nothing, and
    // config.lua is still found.
    mTemp.Write("final.txt", "scripts/config.lua " + std::string(100000, ' '));
    LoadFinalList();
    EXPECT_TRUE(FileExists("scripts/config.lua")) << "a list of 100000 bytes is ignored";
}

TEST_F(TPathMapTest, ParseFileListRemovesWithoutTheAddFlag)
{
    // ParseFileList returns true only when the text contains "-*". With add false the names are
    // taken out of the list, so "A.TXT" removes a.txt without regard to case.
    EXPECT_FALSE(ParseFileList("a.txt b.txt", true));
    EXPECT_FALSE(ParseFileList("A.TXT", false));
    EXPECT_TRUE(IsNotInFileList("a.txt"));
    EXPECT_FALSE(IsNotInFileList("b.txt"));
    EXPECT_TRUE(ParseFileList("c.txt -*", true));
    EXPECT_TRUE(IsNotInFileList("b.txt"));
}

TEST_F(TPathMapTest, EmbeddedRunsDoNotScanTheDataFolders)
{
    // Embedded mode scans the assets but not the data folders.
    Map().SetEmbedded(true);
    LoadFinalList();
    EXPECT_TRUE(FileExists("scripts/config.lua"));
    EXPECT_EQ(Map().Find("user:strings_de.xml"), TString());
}

TEST_F(TPathMapTest, EnumerateWalksOneLevelOrTheWholeSubtreeInKeyOrder)
{
    LoadFinalList();
    // A walk that is not recursive lists only the keys directly under the prefix and skips
    // "user:lang/strings.xml"; the prefix matches without regard to case.
    EXPECT_EQ(Walk("user:", false), std::vector<std::string>({"user:strings_de.xml"}));
    EXPECT_EQ(Walk("USER:", true),
              std::vector<std::string>({"user:lang/strings.xml", "user:strings_de.xml"}));
    // The root walk (as start-up does for plug-ins) sees every key without a "/".
    Map().Set("plugin.hvmod", "x");
    // Keys come in sorted order: "plugin.hvmod" before "user:strings_de.xml".
    EXPECT_EQ(Walk("", false), std::vector<std::string>({"plugin.hvmod", "user:strings_de.xml"}));
    // An empty data folder gives an empty walk.
    EXPECT_EQ(Walk("common:", true), std::vector<std::string>({}));
}

TEST_F(TPathMapTest, AResolvedDataPathStaysInTheMap)
{
    // The first lookup stores the resolved data path in the map, and later lookups answer from
    // there without checking the disk.
    EXPECT_TRUE(FileExists("user:strings_de.xml"));
    std::filesystem::remove(mUser + "/strings_de.xml");
    EXPECT_TRUE(FileExists("user:strings_de.xml")) << "answered from the map";
    TFile file;
    EXPECT_FALSE(file.Open("user:strings_de.xml", kFileReadBinary)) << "but the open fails";
}

TEST_F(TPathMapTest, AReadOnlyDataFileDoesNotExistForReading)
{
    // Skipped for root, since root can write the file whatever its permissions.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    const std::string path = mTemp.Write("user/locked.txt", "x");
    // With only owner read, the data file cannot be written, and FileExists reports it missing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_FALSE(FileExists("user:locked.txt"));
}

TEST_F(TPathMapTest, AnUnsetDataFolderResolvesNothing)
{
    // With empty data folders every prefixed name resolves to an empty text, even for writing.
    Map().SetDataFolders("", "", "");
    EXPECT_EQ(ResolvePath("user:prefs.dat", false), TString());
    EXPECT_EQ(ResolvePath("desktop:shot.png", false), TString());
}

TEST_F(TPathMapTest, AFolderLinkCycleDoesNotTrapTheScan)
{
    // loop points back at assets, so following it would repeat the tree without end; the scan does
    // not enter it, yet it follows the file link config.lua.
    ASSERT_EQ(symlink("..", (mTemp / "assets/ui/loop").c_str()), 0);
    ASSERT_EQ(symlink("../scripts/config.lua", (mTemp / "assets/ui/config.lua").c_str()), 0);
    LoadFinalList();
    EXPECT_EQ(Map().Find("ui/loop/ui/panel.png"), TString());
    EXPECT_TRUE(FileExists("ui/config.lua")) << "links to files are followed";
}

TEST_F(TPathMapTest, ScanWithThePrefixDotGivesKeysRelativeToTheFolder)
{
    // "." as the prefix makes the keys relative to the scanned folder itself: "panel.png" rather
    // than "ui/panel.png".
    ScanAssetFolder((mTemp / "assets/ui").c_str(), ".");
    EXPECT_TRUE(FileExists("panel.png"));
    EXPECT_TRUE(FileExists("deep/x.txt"));
}

// A name after a prefix stays inside its folder: whatever climbs above the data folder or
// the working folder, or is absolute, is refused for reading and for writing, even when a
// file stands where it points; a name that climbs and comes back down is its inner name.
TEST_F(TPathMapTest, NamesThatLeaveTheirFolderAreRefusedForReadingAndWriting)
{
    // Sends the log to logfile.txt in the temporary folder, which the end of the test reads to
    // check what the refusals wrote.
    InitLog(mTemp.Path().c_str());
    LoadFinalList();
    TTempFolder outsideFolder;
    const std::string outside = outsideFolder.Write("outside.txt", "secret");
    // The last component of the second temporary folder, so "../" followed by it names that folder
    // when both folders share a parent.
    const std::string sibling = outsideFolder.Path().substr(outsideFolder.Path().rfind('/') + 1);
    const std::string settings = mTemp / "settings.txt";

    struct TCase
    {
        std::string path;
        std::string location; // for writing; "" when refused
    } cases[] = {
        {"user:lang/../strings_de.xml", mUser + "/strings_de.xml"},
        {"user:./lang//strings.xml", mUser + "/lang/strings.xml"},
        {"user:lang\\..\\strings_de.xml", mUser + "/strings_de.xml"},
        {"common:a/b/../c.txt", mCommon + "/a/c.txt"},
        {"desktop:note.txt/", mDesktop + "/note.txt"},
        {"::assets/../settings.txt", settings},
        {"::./settings.txt", settings},
        {"assets/::settings.txt", settings},
        {"user:../settings.txt", ""},
        {"USER:..\\Settings.txt", ""},
        {"user:lang/../../settings.txt", ""},
        {"user:lang/..\\..\\settings.txt", ""},
        {"user:..", ""},
        {"user:../", ""},
        {"user:/" + settings, ""},
        {"common:../user/strings_de.xml", ""},
        {"desktop:../settings.txt", ""},
        {"::../" + sibling + "/outside.txt", ""},
        {"::" + outside, ""},
        {"::assets/../../" + sibling + "/outside.txt", ""},
        {"::..", ""},
        {"::/", ""},
        {"assets/::" + outside, ""},
        {"assets/user:../settings.txt", ""},
        {"user:" + std::string(TContainedPath::kMaxLength + 1, 'n'), ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Each name is resolved for writing first: an accepted name gives its inner location, a
        // refused one an empty text.
        EXPECT_EQ(ResolvePath(c.path.c_str(), false).CStr(), c.location);
        if (!c.location.empty())
            continue;
        // A refused name must also fail for reading with errno set to EACCES, must not exist, must
        // not open in any mode, and must leave no key behind in the map.
        errno = 0;
        EXPECT_EQ(ResolvePath(c.path.c_str(), true), TString());
        EXPECT_EQ(errno, EACCES);
        EXPECT_FALSE(FileExists(c.path.c_str()));
        TFile file;
        EXPECT_FALSE(file.Open(c.path.c_str(), kFileReadBinary));
        EXPECT_FALSE(file.Open(c.path.c_str(), kFileWriteBinary));
        EXPECT_FALSE(file.Open(c.path.c_str(), kFileAppendText));
        TString key = c.path.c_str();
        key.MakeLower();
        EXPECT_EQ(Map().Find(key), TString()) << "a refused name is not remembered";
    }
    EXPECT_EQ(TTempFolder::Read(settings), "s") << "no write went above the user folder";
    EXPECT_EQ(TTempFolder::Read(outside), "secret");
    EXPECT_FALSE(std::filesystem::exists(mCommon + "/a/b")) << "no folder for a name left behind";

    const std::string log = TTempFolder::Read(mTemp / "logfile.txt");
    // The log names the refused path and its reason.
    EXPECT_NE(
        log.find(LogLine(TPathMap::kRefusedLog, "user:../settings.txt", TContainedPath::kClimbs)),
        std::string::npos);
    EXPECT_NE(log.find(LogLine(TPathMap::kRefusedLog, ("::" + outside).c_str(),
                               TContainedPath::kAbsolute)),
              std::string::npos);
    // The outside file's contents never reach the log.
    EXPECT_EQ(log.find("secret"), std::string::npos);
    // The name of kMaxLength + 1 letters appears in the log as 195 letters followed by "..." and
    // the reason, and no run of 196 letters appears anywhere.
    EXPECT_NE(log.find("user:" + std::string(195, 'n') + "...: is too long"), std::string::npos)
        << "a long name is cut in the log";
    EXPECT_EQ(log.find(std::string(196, 'n')), std::string::npos);
}

TEST_F(TPathMapTest, AWriteBelowADataFolderMakesOnlyTheFoldersItsInnerNameNames)
{
    TFile file;
    // "a/b/../c/d.txt" reduces to "a/c/d.txt", so only a and a/c are made below the common folder,
    // and a/b never exists.
    ASSERT_TRUE(file.Open("common:a/b/../c/d.txt", kFileWriteBinary));
    EXPECT_EQ(file.Write("x", 1), 1u);
    file.Close();
    EXPECT_EQ(TTempFolder::Read(mCommon + "/a/c/d.txt"), "x");
    EXPECT_FALSE(std::filesystem::exists(mCommon + "/a/b"));
}

} // namespace
