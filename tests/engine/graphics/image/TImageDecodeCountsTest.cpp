/*
 * Checks the process-wide tally of image reads that ReadImageFile keeps: the count for each name,
 * the total, the largest count for one file, the map of names, and Reset.
 */
#include "engine/graphics/image/TImageDecodeCounts.h"

#include "engine/graphics/image/ImageFile.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/ImageFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class TImageDecodeCountsTest : public EngineStateTest
{
protected:
    TImageFolder mFolder;
};

// Each read of a PNG or JPEG name counts for that name, readable or not; a name that
// is neither is refused before any file is read.
TEST_F(TImageDecodeCountsTest, EveryImageFileReadCountsUnderItsName)
{
    // Four opaque pixels, written as a 2 x 2 PNG with an 8-byte stride.
    const std::vector<uint32_t> pixels(4, 0xff102030u);
    ASSERT_TRUE(WritePngImage("user:a.png", pixels.data(), 2, 2, 8));
    struct TCase
    {
        const char* name;
        bool read;
    };
    const TCase cases[] = {
        {"user:a.png", true},  {"user:a.png", true},     {"user:none.png", false},
        {"user:a.txt", false}, {"user:none.jpg", false},
    };
    for (const TCase& c : cases) {
        TDecodedImage image;
        // Only the readable a.png answers true.
        EXPECT_EQ(ReadImageFile(c.name, image), c.read) << c.name;
    }
    const TImageDecodeCounts& counts = TImageDecodeCounts::Get();
    EXPECT_EQ(counts.GetCount("user:a.png"), 2);
    EXPECT_EQ(counts.GetCount("user:none.png"), 1);
    EXPECT_EQ(counts.GetCount("user:none.jpg"), 1);
    EXPECT_EQ(counts.GetCount("user:a.txt"), 0);
    // The total of 4 is 2 + 1 + 1; a.txt adds nothing, and three names appear.
    EXPECT_EQ(counts.GetTotal(), 4);
    EXPECT_EQ(counts.GetMostOfOneFile(), 2);
    EXPECT_EQ(counts.GetCounts().size(), 3u);

    // counts refers to the same singleton, so it sees the reset.
    TImageDecodeCounts::Get().Reset();
    EXPECT_EQ(counts.GetTotal(), 0);
    EXPECT_EQ(counts.GetMostOfOneFile(), 0);
    EXPECT_TRUE(counts.GetCounts().empty());
}

} // namespace
