/*
 * Tests DescribeFileProblem, which returns an empty text for a usable file and otherwise a short
 * reason: empty, a folder, missing, or not a regular file. SetUp points the path map's working
 * folder at a temporary folder and its user data folder at "user" inside it. The test writes its
 * files first and then calls LoadFinalList, so the asset keys such as "audio/click.ogg" can be
 * found. Each reason is tried with asset keys, with "::" working-folder paths and with "user:"
 * data-folder paths.
 */
#include "engine/foundation/files/FileProblem.h"

#include "engine/foundation/files/TPathMap.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class FileProblemTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        // Both folders are set before the test body resolves any path.
        TPathMap::Get().SetWorkingFolder(mTemp.Path().c_str());
        TPathMap::Get().SetDataFolders(mTemp.MakeFolder("user").c_str(), "", "");
    }

    TTempFolder mTemp;
};

// Asset keys, working-folder paths and data-folder paths each name the reason.
TEST_F(FileProblemTest, EachReasonIsNamed)
{
    mTemp.Write("assets/audio/click.ogg", "OggS");
    mTemp.Write("assets/audio/empty.ogg", "");
    // A folder with the file's name, so "audio/music.ogg" resolves to a directory.
    mTemp.Write("assets/audio/music.ogg/theme.ogg", "OggS"); // a folder of the file's name
    mTemp.Write("user/saved.dat", "1");
    mTemp.Write("user/blank.dat", "");
    mTemp.MakeFolder("user/shelf");
    // A FIFO is neither empty nor a folder, so the reason has to come from the file's type.
    ASSERT_EQ(mkfifo((mTemp / "user/pipe.dat").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((mTemp / "assets/audio/pipe.ogg").c_str(), 0600), 0);
    // Runs after all the writes so that the asset keys exist.
    LoadFinalList();
    struct TCase
    {
        const char* path;
        const char* problem;
    } cases[] = {
        {"audio/click.ogg", ""},
        {"audio/empty.ogg", "is empty"},
        {"audio/music.ogg", "is a folder"},
        {"audio/missing.ogg", "does not exist"},
        {"::assets/audio/click.ogg", ""},
        {"::assets/audio/music.ogg", "is a folder"},
        {"::assets/audio/none.ogg", "does not exist"},
        {"user:saved.dat", ""},
        {"user:blank.dat", "is empty"},
        {"user:shelf", "is a folder"},
        {"user:gone.dat", "does not exist"},
        {"user:pipe.dat", "is not a regular file"}, // not opened: that would wait for a writer
        {"audio/pipe.ogg", "is not a regular file"},
        {"", "does not exist"},
    };
    for (const TCase& c : cases)
        EXPECT_STREQ(DescribeFileProblem(c.path).CStr(), c.problem) << c.path;
}

} // namespace
