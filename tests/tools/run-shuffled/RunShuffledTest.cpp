// run-shuffled passes only when test cases ran and none failed: a missing build folder,
// one without test executables, or executables that ran no case fail it. Executables run
// side by side, the largest split in shards, add up to the same counts as one after
// another. The cases the build lists in tests/shuffled-skip.txt are filtered out of every
// executable, and a failure's replay command filters them out too.

#include "tests/tools/ToolTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using RunShuffledTest = ToolTest;

// A stand-in test executable that prints what a test run would.
void WriteTest(const fs::path& path, const std::string& output, int status)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\nprintf '" << output << "'\nexit " << status << "\n";
    fs::permissions(path, fs::perms::owner_all);
}

// A stand-in test executable of passed + failed cases that runs its share of them when
// GoogleTest's shard variables ask for a shard, as a real one does.
void WriteShardedTest(const fs::path& path, int passed, int failed)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n"
                           "i=${GTEST_SHARD_INDEX:-0} t=${GTEST_TOTAL_SHARDS:-1}\n"
                           "share() { n=0 k=$i; while [ $k -lt $1 ]; do n=$((n+1)) k=$((k+t)); "
                           "done; echo $n; }\n"
                           "p=$(share "
                        << passed << ") f=$(share " << failed
                        << ")\n"
                           "printf '[  PASSED  ] %d tests.\\n' $p\n"
                           "[ $f -eq 0 ] && exit 0\n"
                           "printf '[  FAILED  ] %d tests, listed below:\\n' $f\n"
                           "exit 1\n";
    fs::permissions(path, fs::perms::owner_all);
}

TEST_F(RunShuffledTest, FailsUnlessTestCasesRanAndPassed)
{
    fs::create_directories(mFolder / "empty" / "tests");
    WriteTest(mFolder / "quiet" / "tests" / "test_quiet", "", 0);
    WriteShardedTest(mFolder / "good" / "tests" / "test_good", 3, 0);
    WriteShardedTest(mFolder / "bad" / "tests" / "test_bad", 1, 2);
    WriteShardedTest(mFolder / "mixed" / "tests" / "test_a", 3, 0);
    WriteShardedTest(mFolder / "mixed" / "tests" / "test_b", 1, 2);
    WriteTest(mFolder / "mixed" / "tests" / "test_c", "", 139); // a crash: no summary
    const std::string folder = mFolder.string();
    struct TCase
    {
        std::vector<std::string> mArguments;
        int mStatus;
        std::string mSummary; // the last line of the standard output
        std::string mError;
    };
    const TCase cases[] = {
        {{"nonexistent", "1"}, 1, "", "run-shuffled: nonexistent: no such folder\n"},
        {{"empty"},
         1,
         "shuffled: 0 passed, 0 failed\n",
         "run-shuffled: no test executable in " + folder + "/empty/tests\n"},
        {{"quiet", "3"}, 1, "shuffled: 0 passed, 0 failed\n", "run-shuffled: no test case ran\n"},
        {{"good", "3"}, 0, "shuffled: 3 passed, 0 failed\n", ""},
        {{"bad"}, 1, "shuffled: 1 passed, 2 failed\n", ""},
        {{"good", "0"},
         2,
         "",
         "run-shuffled: SEED must be a whole number from 1 to 99999, not \"0\"\n"},
        {{"good", "x"},
         2,
         "",
         "run-shuffled: SEED must be a whole number from 1 to 99999, not \"x\"\n"},
        {{"good", "3", "4"}, 0, "shuffled: 3 passed, 0 failed\n", ""},
        {{"mixed", "1", "1"}, 1, "shuffled: 4 passed, 3 failed\n", ""},
        {{"mixed", "1", "3"}, 1, "shuffled: 4 passed, 3 failed\n", ""},
        {{"good", "1", "0"},
         2,
         "",
         "run-shuffled: JOBS must be a whole number from 1 to 64, not \"0\"\n"},
        {{}, 2, "", "usage: run-shuffled BUILD_DIR [SEED [JOBS]]\n"},
    };
    for (const TCase& c : cases) {
        const std::string name = c.mArguments.empty() ? "(none)" : c.mArguments[0];
        const TToolResult result = Run("run-shuffled", c.mArguments);
        EXPECT_EQ(result.mStatus, c.mStatus) << name << "\n" << result.mOut;
        const size_t last = result.mOut.rfind('\n', result.mOut.size() - 2);
        const std::string summary =
            result.mOut.empty() ? "" : result.mOut.substr(last == std::string::npos ? 0 : last + 1);
        EXPECT_EQ(summary, c.mSummary) << name;
        EXPECT_EQ(result.mErr, c.mError) << name;
    }
}

TEST_F(RunShuffledTest, LeavesOutTheCasesTheBuildListsAndSaysSoInTheReplay)
{
    // Stand-ins that note their arguments; the second fails, so its replay is printed.
    const fs::path tests = mFolder / "skipping" / "tests";
    fs::create_directories(tests);
    for (const auto& [name, status] : {std::pair{"test_a", 0}, std::pair{"test_b", 1}}) {
        std::ofstream(tests / name) << "#!/bin/sh\necho \"$@\" > \"$0.arguments\"\n"
                                    << "printf '[  PASSED  ] 1 tests.\\n'\nexit " << status << "\n";
        fs::permissions(tests / name, fs::perms::owner_all);
    }
    std::ofstream(tests / "shuffled-skip.txt") << "Days.Long\n\nDamages/Day.Slow/Case\n";
    const TToolResult result = Run("run-shuffled", {"skipping", "2"});
    EXPECT_EQ(result.mStatus, 1) << result.mOut;
    const std::string filter = "--gtest_filter=-Days.Long:Damages/Day.Slow/Case";
    for (const char* name : {"test_a", "test_b"}) {
        std::ifstream noted(tests / (std::string(name) + ".arguments"));
        std::stringstream arguments;
        arguments << noted.rdbuf();
        EXPECT_EQ(arguments.str(),
                  "--gtest_shuffle --gtest_random_seed=2 --gtest_brief=1 " + filter + "\n")
            << name;
    }
    EXPECT_NE(result.mOut.find("leaving to CTest 2 cases"), std::string::npos) << result.mOut;
    EXPECT_NE(result.mOut.find("--gtest_random_seed=2 " + filter + ")"), std::string::npos)
        << result.mOut;
}

} // namespace
