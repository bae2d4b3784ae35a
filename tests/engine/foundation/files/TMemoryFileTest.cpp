/*
 * Tests TMemoryFile, which serves blocks registered in memory under a name through TFile.
 * RegisterMemoryFile ties a name, matched without regard to case, to a block, and registering the
 * same name again with null and zero removes it. A memory file cannot be written or opened in a
 * write mode. It drops carriage returns in text mode and clamps seeks to its length. It also
 * reports the end as soon as the position reaches the length, which disk and package files do not.
 */
#include "engine/foundation/files/TMemoryFile.h"

#include "engine/foundation/files/TFile.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TMemoryFileTest : public EngineStateTest
{
protected:
    TTempFolder mTemp;
    // Six bytes with one "\r\n" pair, so text mode's dropped byte shows in the position.
    const std::string mBlock = "a\r\nbcd";
};

TEST_F(TMemoryFileTest, ReadsTheRegisteredBlockAndIsAtEndRightAfterTheLastByte)
{
    // Registered as "Cursor.PNG" and opened as "cursor.png"; the name matches regardless of case.
    RegisterMemoryFile("Cursor.PNG", mBlock.data(), mBlock.size());
    TFile file;
    ASSERT_TRUE(file.Open("cursor.png", kFileReadBinary));
    EXPECT_EQ(file.GetSize(), 6);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_TRUE(file.Eof()) << "at the end as soon as the position reaches the length";
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    // A memory file takes no written bytes.
    EXPECT_EQ(file.Write("x", 1), 0u);
}

TEST_F(TMemoryFileTest, SeeksClampToTheLength)
{
    RegisterMemoryFile("m.bin", mBlock.data(), mBlock.size());
    TFile file;
    ASSERT_TRUE(file.Open("m.bin", kFileReadBinary));
    struct TCase
    {
        int64_t offset;
        TSeekOrigin origin;
        int64_t expected;
    } cases[] = {
        {2, kSeekStart, 2},
        {1, kSeekCurrent, 3},
        {-1, kSeekEnd, 5},
        {-1, kSeekStart, 6}, // negative compares as a huge unsigned value
        {0, kSeekStart, 0},
        {99, kSeekCurrent, 6},
        {4, static_cast<TSeekOrigin>(7), 6}, // other origins keep it
        {INT64_MIN, kSeekCurrent, 6},
    };
    // The cases run in a chain: 2, then 2+1=3, then 6-1=5. Then -1 from the start clamps to 6, 0
    // resets to 0, 0+99 clamps to 6, an unknown origin keeps 6, and INT64_MIN from 6 also ends at
    // 6.
    for (const TCase& c : cases) {
        file.Seek(c.offset, c.origin);
        EXPECT_EQ(file.Tell(), c.expected) << c.offset << " from " << c.origin;
    }
    file.Seek(3, kSeekStart);
    // Unget steps back one byte, from 3 to 2.
    file.Unget();
    EXPECT_EQ(file.Tell(), 2);
}

TEST_F(TMemoryFileTest, TextModeDropsCarriageReturns)
{
    RegisterMemoryFile("m.txt", mBlock.data(), mBlock.size());
    TFile file;
    ASSERT_TRUE(file.Open("m.txt", kFileReadText));
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "a\nb");
    // Three bytes come out, but the position also counts the dropped "\r", so Tell gives 4.
    EXPECT_EQ(file.Tell(), 4);
}

TEST_F(TMemoryFileTest, WriteModesAndBadLocationsFailToOpen)
{
    RegisterMemoryFile("m.bin", mBlock.data(), mBlock.size());
    TFile file;
    EXPECT_FALSE(file.Open("m.bin", kFileWriteBinary));
    TMemoryFile data;
    // Neither of these malformed "&" locations opens, and the file that failed to open reports
    // Eof.
    EXPECT_FALSE(data.Open("&0,5", kFileReadBinary));
    EXPECT_FALSE(data.Open("&12345", kFileReadBinary));
    EXPECT_TRUE(data.Eof());
}

TEST_F(TMemoryFileTest, UnregisteringWithTheSameMixedCaseNameRemovesTheEntry)
{
    RegisterMemoryFile("__SystemCursor__.png", mBlock.data(), mBlock.size());
    EXPECT_TRUE(FileExists("__systemcursor__.png"));
    // Null and zero, given under the same mixed-case name used to register, remove the entry.
    RegisterMemoryFile("__SystemCursor__.png", nullptr, 0);
    EXPECT_FALSE(FileExists("__systemcursor__.png"));
}

} // namespace
