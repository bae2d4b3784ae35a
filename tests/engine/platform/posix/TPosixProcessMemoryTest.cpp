// The process's resident set as the statistics overlay reads it: the system's own figure,
// and statm files of our own, well-formed and damaged.

#include "engine/platform/posix/TPosixProcessMemory.h"

#include "engine/platform/TPlatformLog.h"
#include "tests/engine/platform/TPlatformLogLines.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/LogLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder. When mkdtemp fails, mFolder stays empty, which every
// test checks before it writes a file.
class TPosixProcessMemoryTest : public EngineStateTest
{
protected:
    TPosixProcessMemoryTest()
    {
        // mkdtemp rewrites the XXXXXX in place, so pattern then holds the path of the folder it
        // made.
        char pattern[] = "/tmp/velmora-statm-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            mFolder = pattern;
    }
    ~TPosixProcessMemoryTest() override
    {
        // The error_code overload lets removal fail without throwing from the destructor.
        std::error_code error;
        fs::remove_all(mFolder, error);
    }

    std::string Put(const std::string& text)
    {
        // The counter gives each written file its own name: statm0, statm1 and so on.
        const std::string path = mFolder + "/statm" + std::to_string(mFiles++);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TPlatformLogLines mLog;
    const uint64_t mPage = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    std::string mFolder;
    int mFiles = 0;
};

TEST_F(TPosixProcessMemoryTest, TheSystemsFigureIsWholePagesAndGrowsWithWhatIsTouched)
{
    ASSERT_FALSE(mFolder.empty());
    std::unique_ptr<TProcessMemory> memory = TProcessMemory::Create();
    ASSERT_NE(memory, nullptr);
    const std::optional<uint64_t> before = memory->GetResidentBytes();
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(*before, 0u);
    EXPECT_EQ(*before % mPage, 0u);

    constexpr size_t kTouched = size_t(64) << 20;
    std::vector<char> block(kTouched);
    std::memset(block.data(), 1, block.size());
    const std::optional<uint64_t> after = memory->GetResidentBytes();
    ASSERT_TRUE(after.has_value());
    // Touching 64 MiB must raise the figure, but only by half of that, which leaves room for pages
    // the system does not count as resident.
    EXPECT_GE(*after, *before + kTouched / 2);
    EXPECT_EQ(block[kTouched - 1], 1);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(TPosixProcessMemoryTest, TheSecondNumberIsTheResidentSizeInPages)
{
    ASSERT_FALSE(mFolder.empty());
    struct TCase
    {
        const char* text;
        uint64_t pages;
    };
    // Only the second field counts, multiplied by the page size. A missing newline, leading spaces
    // and a first field at the 64-bit maximum are all accepted.
    const TCase cases[] = {
        {"1000 250 40 3 0 200 0\n", 250},
        {"7 7", 7},
        {"  12 0 0 0 0 0 0\n", 0},
        {"18446744073709551615 3\n", 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TPosixProcessMemory memory(Put(c.text));
        EXPECT_EQ(memory.GetResidentBytes(), std::optional<uint64_t>(c.pages * mPage));
    }
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(TPosixProcessMemoryTest, AFileThatCannotTellIsLoggedOnceAndAnswersNothing)
{
    ASSERT_FALSE(mFolder.empty());
    struct TCase
    {
        std::string path;
        const char* cause;
    };
    // A 20-digit size overflows 64 bits and counts as unparsed. A resident size of 20 exceeds a
    // size of 10. The maximum page count times the page size overflows 64 bits of bytes.
    const TCase cases[] = {
        {mFolder + "/missing", "No such file or directory"},
        {mFolder, "Is a directory"},
        {Put(""), "no size and resident size"},
        {Put("abc 12\n"), "no size and resident size"},
        {Put("12\n"), "no size and resident size"},
        {Put("-5 3\n"), "no size and resident size"},
        {Put("12 3x\n"), "no size and resident size"},
        {Put("184467440737095516160 3\n"), "no size and resident size"},
        {Put("10 20 1\n"), "beyond the process's size"},
        {Put("18446744073709551615 18446744073709551615\n"), "beyond 64 bits of bytes"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        mLog.Clear();
        TPosixProcessMemory memory(c.path);
        EXPECT_EQ(memory.GetResidentBytes(), std::nullopt);
        EXPECT_EQ(memory.GetResidentBytes(), std::nullopt);
        // Two calls and one line: a file that cannot be read is logged once, not on every call.
        ASSERT_EQ(mLog.Lines().size(), 1u);
        EXPECT_NE(
            mLog.Lines()[0].find(TPlatformLog::kTag +
                                 LogLine(TPosixProcessMemory::kUnreadableLog, c.path.c_str(), "")),
            std::string::npos)
            << mLog.Lines()[0];
        EXPECT_NE(mLog.Lines()[0].find(c.cause), std::string::npos) << mLog.Lines()[0];
    }
}

} // namespace
