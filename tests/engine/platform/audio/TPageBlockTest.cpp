// The sound buffers' own memory: whole pages of zeros that move but are never copied, and
// a failed mapping that leaves an empty block and says why.

#include "engine/platform/audio/TPageBlock.h"

#include "engine/platform/TPlatformLog.h"
#include "tests/engine/platform/TPlatformLogLines.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/LogLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// Each test gets a fresh mLog, which gathers the platform log lines written while it runs, so a
// test can check for silence or count lines.
class TPageBlockTest : public EngineStateTest
{
protected:
    // Reads every byte from GetData up to GetSize, so it also shows that the whole mapped range is
    // readable.
    static bool IsZero(const TPageBlock& block)
    {
        const auto* bytes = static_cast<const uint8_t*>(block.GetData());
        return std::all_of(bytes, bytes + block.GetSize(), [](uint8_t b) { return b == 0; });
    }

    TPlatformLogLines mLog;
    // The system's page size, read once per test. Every expected size below is a whole number of
    // these pages.
    const size_t mPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
};

TEST_F(TPageBlockTest, AMappingIsWholePagesOfZeros)
{
    struct TCase
    {
        size_t bytes;
        size_t pages;
    };
    // Sizes round up to whole pages: with 4096-byte pages, 4095 bytes map 4096 and 4097 bytes map
    // 8192, two pages.
    const TCase cases[] = {{1, 1}, {mPage - 1, 1}, {mPage, 1}, {mPage + 1, 2}, {5 * mPage, 5}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(TPageBlock::SizeFor(c.bytes), c.pages * mPage);
        TPageBlock block = TPageBlock::Map(c.bytes);
        ASSERT_FALSE(block.IsEmpty());
        EXPECT_EQ(block.GetSize(), c.pages * mPage);
        // The block must start on a page boundary as well as span whole pages.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.GetData()) % mPage, 0u);
        EXPECT_TRUE(IsZero(block));
    }
    // A successful mapping writes no log line.
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(TPageBlockTest, MovingHandsOverTheMemoryAndClearZeroesIt)
{
    TPageBlock block = TPageBlock::Map(3 * mPage);
    ASSERT_FALSE(block.IsEmpty());
    // The 0x5a pattern tells the moved bytes apart from fresh zeros, and it gives Clear something
    // to undo.
    std::memset(block.GetData(), 0x5a, block.GetSize());
    void* const data = block.GetData();

    TPageBlock moved(std::move(block));
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(block.GetSize(), 0u);
    EXPECT_EQ(moved.GetData(), data);
    // The last byte still holds the pattern, so the move handed over the same pages rather than
    // fresh ones.
    EXPECT_EQ(static_cast<const uint8_t*>(moved.GetData())[3 * mPage - 1], 0x5a);

    // Assigning over a block gives its own pages back and takes the other's.
    TPageBlock target = TPageBlock::Map(mPage);
    target = std::move(moved);
    // The target now holds the moved pages and their three-page size in place of its own single
    // page.
    EXPECT_EQ(target.GetData(), data);
    EXPECT_EQ(target.GetSize(), 3 * mPage);

    target.Clear();
    EXPECT_TRUE(IsZero(target));
    TPageBlock().Clear(); // nothing to clear
}

// A split leaves the first pages, with what they hold, and hands the rest over whole.
TEST_F(TPageBlockTest, SplittingKeepsTheFirstPagesAndHandsOverTheRest)
{
    struct TCase
    {
        size_t bytes;
        size_t kept; // pages of 4
    };
    // The split point rounds up to whole pages of the four-page block. 2*mPage+1 keeps 3 pages.
    // 9*mPage runs past the end, so all 4 are kept and rest is empty. 0 keeps none and hands all 4
    // over.
    const TCase cases[] = {{4 * mPage, 4}, {9 * mPage, 4}, {2 * mPage + 1, 3},
                           {mPage, 1},     {1, 1},         {0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        TPageBlock block = TPageBlock::Map(4 * mPage);
        ASSERT_FALSE(block.IsEmpty());
        auto* bytes = static_cast<uint8_t*>(block.GetData());
        for (size_t i = 0; i < block.GetSize(); ++i)
            bytes[i] = static_cast<uint8_t>(i / mPage + 1);
        const TPageBlock rest = block.SplitAt(c.bytes);
        EXPECT_EQ(block.GetSize(), c.kept * mPage);
        EXPECT_EQ(block.IsEmpty(), c.kept == 0);
        EXPECT_EQ(rest.GetSize(), (4 - c.kept) * mPage);
        EXPECT_EQ(rest.IsEmpty(), c.kept == 4);
        if (!rest.IsEmpty()) {
            // Rest starts directly after the kept pages, inside the same mapping.
            EXPECT_EQ(rest.GetData(), bytes + c.kept * mPage);
        }
        // Read through the original pointer while rest is still alive: a split moves and clears no
        // data.
        for (size_t page = 0; page < 4; ++page)
            EXPECT_EQ(bytes[page * mPage + mPage - 1], page + 1);
    }
}

TEST_F(TPageBlockTest, NoMemoryGivesAnEmptyBlockAndOneLine)
{
    struct TCase
    {
        size_t bytes;
        const char* cause; // null: empty without a line
    };
    // Past any address space the system can give, and past what whole pages can count.
    const TCase cases[] = {
        {0, nullptr}, {size_t{1} << 62, std::strerror(ENOMEM)}, {SIZE_MAX, "too large"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The log is cleared for each case, so the count below sees only that case's line.
        mLog.Clear();
        // 0 bytes gives an empty block without a line. 1 << 62 fails in the system and is logged
        // with ENOMEM's text. SIZE_MAX cannot be rounded up to pages and is logged as too large.
        const TPageBlock block = TPageBlock::Map(c.bytes);
        EXPECT_TRUE(block.IsEmpty());
        EXPECT_EQ(block.GetData(), nullptr);
        EXPECT_EQ(block.GetSize(), 0u);
        if (c.cause == nullptr) {
            EXPECT_TRUE(mLog.Lines().empty());
            continue;
        }
        ASSERT_EQ(mLog.Lines().size(), 1u);
        // The expected line is the platform tag, then kUnmappedLog filled in with the requested
        // bytes and the cause.
        EXPECT_EQ(mLog.Lines()[0],
                  TPlatformLog::kTag + LogLine(TPageBlock::kUnmappedLog, c.bytes, c.cause))
            << mLog.Lines()[0];
    }
    // SizeFor answers 0 both for zero bytes and for sizes whose rounding would overflow.
    EXPECT_EQ(TPageBlock::SizeFor(0), 0u);
    EXPECT_EQ(TPageBlock::SizeFor(SIZE_MAX), 0u);
}

} // namespace
