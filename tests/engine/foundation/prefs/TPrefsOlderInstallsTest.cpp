// The older XML form with two "install" elements of one key: each element's entries are its
// own players, so the second one's are never merged into the first one's.
#include "engine/foundation/prefs/TPrefs.h"
#include "tests/support/EngineStateTest.h"
#include "tools/prefs-seeds/CraftedOlderFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cipher key that OlderFormFile seals the text with and that each TPrefs reads it with; the
// two must match, or nothing of the file is read.
const char* const kOlderInstallsKey = "tqzrwvxkMJHP";

// Wraps players in one install element, after a shared entry naming anna as current user; for
// example, OlderInstall("velmora", "<u name=\"ben\"/>") gives <install hvinstallkey="velmora"><s
// currentuser="anna"/><u name="ben"/></install>.
std::string OlderInstall(const std::string& key, const std::string& players)
{
    return "<install hvinstallkey=\"" + key + "\"><s currentuser=\"anna\"/>" + players +
           "</install>";
}

class TPrefsOlderInstalls : public EngineStateTest
{
};

TEST_F(TPrefsOlderInstalls, ASecondInstallOfOneKeyIsLeftOutNeverMerged)
{
    struct TCase
    {
        const char* what;
        std::string second;
    };
    // "Velmora" and "velmora" both name the store's section, so each case must give the same
    // result.
    const TCase cases[] = {
        {"the key in other letters", "Velmora"},
        {"the same key", "velmora"},
    };
    const std::string anna = "<u name=\"anna\" userdata=\"anna's days\" extra=\"anna's\"/>";
    const std::string ben = "<u name=\"ben\" userdata=\"ben's days\"/><u name=\"cleo\"/>";
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string file = OlderFormFile(
            OlderInstall("velmora", anna) + OlderInstall(test.second, ben), kOlderInstallsKey);
        // With false, the store never writes a file, so the temporary folder stays as it was.
        TPrefs prefs(false, kOlderInstallsKey, "velmora");
        ASSERT_TRUE(
            prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
        // Only the first element's player is counted; ben and cleo become neither a second nor a
        // third user.
        EXPECT_EQ(1, prefs.GetUserCount());
        EXPECT_STREQ("anna", prefs.GetString("name", "", 0).CStr());
        EXPECT_STREQ("anna's days", prefs.GetString("userdata", "", 0).CStr());
        EXPECT_STREQ("anna's", prefs.GetString("extra", "", 0).CStr());
        ASSERT_EQ(1u, prefs.GetLosses().size());
        const TPrefs::TLoss& loss = prefs.GetLosses()[0];
        EXPECT_EQ(TPrefs::TLoss::TKind::kLeftOut, loss.kind);
        EXPECT_STREQ("velmora", loss.section.CStr());
        std::vector<std::string> names;
        // Each value is read as NUL-ended text, and only the "name" keys are kept, in file order.
        for (const auto& [key, value] : loss.shown)
            if (key == TString("name"))
                names.emplace_back(reinterpret_cast<const char*>(value.data()));
        EXPECT_EQ((std::vector<std::string>{"ben", "cleo"}), names);
        // Four entries are shown: currentuser, ben's name and userdata, and cleo's name.
        EXPECT_EQ(4u, loss.shown.size()); // the shared entry's currentuser too
    }
}

TEST_F(TPrefsOlderInstalls, InstallsOfOtherKeysAreReadWhole)
{
    const std::string file = OlderFormFile(OlderInstall("velmora", "<u name=\"anna\"/>") +
                                               OlderInstall("elsewhere", "<u name=\"ben\"/>"),
                                           kOlderInstallsKey);
    TPrefs prefs(false, kOlderInstallsKey, "velmora");
    ASSERT_TRUE(prefs.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    EXPECT_TRUE(prefs.GetLosses().empty());
    EXPECT_EQ(1, prefs.GetUserCount());
    EXPECT_STREQ("anna", prefs.GetString("name", "", 0).CStr());
    // A second store, reading the same bytes under the other key, gets the other element's player.
    TPrefs other(false, kOlderInstallsKey, "elsewhere");
    ASSERT_TRUE(other.LoadFromBytes(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    EXPECT_EQ(1, other.GetUserCount());
    EXPECT_STREQ("ben", other.GetString("name", "", 0).CStr());
}

} // namespace
