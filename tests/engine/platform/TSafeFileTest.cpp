#include "engine/platform/TSafeFile.h"

#include "tests/support/PlainUser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TSafeFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velmora-safefile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
    }
    void TearDown() override
    {
        std::remove((mFolder + "/data.bin").c_str());
        std::remove((mFolder + "/data.bin.tmp").c_str());
        chmod(mFolder.c_str(), 0700);
        rmdir(mFolder.c_str());
    }
    std::string mFolder;
};

TEST_F(TSafeFileTest, ReplacesWholeContentsAndLeavesNoTemporaryFile)
{
    std::string path = mFolder + "/data.bin";
    std::string first(10000, 'a');
    ASSERT_TRUE(TSafeFile::Replace(path, first.data(), first.size()));
    EXPECT_EQ(ReadAll(path), first);
    std::string second("\0short\0", 7);
    ASSERT_TRUE(TSafeFile::Replace(path, second.data(), second.size()));
    EXPECT_EQ(ReadAll(path), second);
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);
}

TEST_F(TSafeFileTest, FailedRenameKeepsTheOldEntryAndRemovesTheTemporaryFile)
{
    // A folder stands where the file should go, so the final rename fails (even for root).
    std::string path = mFolder + "/data.bin";
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((path + "/inside").c_str(), 0700), 0);
    std::string error;
    EXPECT_FALSE(TSafeFile::Replace(path, "new", 3, &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);
    struct stat info
    {
    };
    ASSERT_EQ(stat((path + "/inside").c_str(), &info), 0);
    rmdir((path + "/inside").c_str());
    rmdir(path.c_str());
}

// Whatever stands as "<path>.tmp" before a save is never written through: a link to
// another file, a link to nowhere, or a left-over file of someone else's.
TEST_F(TSafeFileTest, AStaleTemporaryNeverRedirectsTheWrite)
{
    const std::string path = mFolder + "/data.bin";
    const std::string temporary = path + ".tmp";
    const std::string victim = mFolder + "/victim";
    struct TCase
    {
        const char* name;
        std::function<void()> plant;
    };
    const TCase cases[] = {
        {"link to another file", [&] { ASSERT_EQ(symlink(victim.c_str(), temporary.c_str()), 0); }},
        {"link to nowhere",
         [&] { ASSERT_EQ(symlink((mFolder + "/nowhere").c_str(), temporary.c_str()), 0); }},
        {"hard link to another file",
         [&] { ASSERT_EQ(link(victim.c_str(), temporary.c_str()), 0); }},
        {"left-over file", [&] { std::ofstream(temporary) << "old temporary"; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(victim) << "untouched";
        c.plant();
        std::string error;
        ASSERT_TRUE(TSafeFile::Replace(path, "fresh", 5, &error)) << error;
        EXPECT_EQ(ReadAll(path), "fresh");
        EXPECT_EQ(ReadAll(victim), "untouched");
        EXPECT_NE(access((mFolder + "/nowhere").c_str(), F_OK), 0);
        struct stat info
        {
        };
        EXPECT_NE(lstat(temporary.c_str(), &info), 0);
        std::remove(victim.c_str());
    }
}

TEST_F(TSafeFileTest, MissingFolderFails)
{
    std::string error;
    EXPECT_FALSE(TSafeFile::Replace(mFolder + "/none/data.bin", "x", 1, &error));
    EXPECT_FALSE(error.empty());
}

// A disk that cannot be written fails for what it is (the temporary file cannot be made),
// never for a stale temporary file that is not there: a read-only file system (where
// removing a missing name fails too) and a folder the player may not write in.
TEST_F(TSafeFileTest, AReadOnlyFolderIsNotBlamedForAStaleTemporaryFile)
{
    struct TCase
    {
        const char* name;
        std::function<std::string()> setUp; // "" when it is set up, "skip: why" else
    };
    const std::string folder = mFolder;
    const TCase cases[] = {
        {"a read-only file system",
         [folder] {
             // A mount of our own, seen by this child alone.
             if (unshare(CLONE_NEWNS) != 0 ||
                 mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 mount("none", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
                 return std::string("skip: no mount of our own here");
             return std::string();
         }},
        {"a folder the player may not write in",
         [folder] {
             return std::string(chmod(folder.c_str(), 0555) == 0 ? "" : "skip: no chmod");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlainUser::Own(mFolder);
        int phase[2];
        ASSERT_EQ(pipe(phase), 0);
        std::string error;
        // The set-up needs root's rights where it mounts; the save runs without them.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(phase[0]);
            std::string told = c.setUp();
            if (told.empty())
                told = PlainUser::Run([&] {
                    std::string why;
                    if (TSafeFile::Replace(folder + "/data.bin", "x", 1, &why))
                        return std::string("saved");
                    return why;
                });
            (void)!write(phase[1], told.data(), told.size());
            _exit(0);
        }
        close(phase[1]);
        char buffer[512];
        for (ssize_t got; (got = read(phase[0], buffer, sizeof(buffer))) > 0;)
            error.append(buffer, size_t(got));
        close(phase[0]);
        waitpid(child, nullptr, 0);
        chmod(mFolder.c_str(), 0700);
        if (error.rfind("skip: ", 0) == 0)
            continue;
        EXPECT_EQ(error.find("stale"), std::string::npos) << error;
        EXPECT_EQ(error.rfind("cannot create " + mFolder + "/data.bin.tmp: ", 0), 0u) << error;
    }
}

// Setting a file aside renames it, and never replaces what stands at the new name.
TEST_F(TSafeFileTest, MovingAsideNeverReplaces)
{
    const std::string file = mFolder + "/data.bin";
    const std::string aside = mFolder + "/data.bin.aside";
    std::ofstream(file) << "mine";
    std::ofstream(aside) << "kept before";
    std::string error;
    EXPECT_FALSE(TSafeFile::MoveAside(file, aside, &error));
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(file), "mine");
    EXPECT_EQ(ReadAll(aside), "kept before");
    std::remove(aside.c_str());
    EXPECT_TRUE(TSafeFile::MoveAside(file, aside, &error)) << error;
    EXPECT_EQ(ReadAll(aside), "mine");
    EXPECT_NE(access(file.c_str(), F_OK), 0);
    std::remove(aside.c_str());
}

} // namespace
