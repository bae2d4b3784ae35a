/*
 * Tests that ReadImageFile picks the PNG or JPEG reader from the file name and not from the bytes.
 * A refused or mismatched file leaves the image with size 0, and maxSide limits the picture.
 * Pictures are written through "user:" paths and read back with TImageFolder, so the same bytes
 * can be stored under each name being tried.
 */
#include "engine/graphics/image/ImageFile.h"

#include "engine/graphics/image/ImageLogLines.h"
#include "engine/graphics/image/JpegImage.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/ImageFolder.h"
#include "tests/support/LogLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Files are found through the process-wide path map.
using ImageFileTest = EngineStateTest;

TEST_F(ImageFileTest, TheNameChoosesTheReader)
{
    TImageFolder folder;
    const std::vector<uint32_t> pixels(4 * 4, 0xff204060);
    ASSERT_TRUE(WritePngImage("user:a.png", pixels.data(), 4, 4, 16));
    ASSERT_TRUE(WriteJpegImage("user:b.jpg", 1.0f, 4, 4, 16, pixels.data()));
    // The encoded bytes are fetched back so each case can store them under a name of its own
    // choosing.
    const std::string png = folder.Get("a.png");
    const std::string jpeg = folder.Get("b.jpg");
    // Both both.png.jpg and png-in.jpg hold PNG bytes, yet only the first is expected to decode.
    // upper.PNG fails, so names are matched case-sensitively, and only other.bmp is checked for
    // the refused-name log line.
    struct TCase
    {
        const char* name;
        const std::string& bytes;
        bool decodes;
    } cases[] = {
        {"plain.png", png, true},   {"plain.jpg", jpeg, true},    {"both.png.jpg", png, true},
        {"png-in.jpg", png, false}, {"jpeg-in.png", jpeg, false}, {"upper.PNG", png, false},
        {"other.bmp", png, false},
    };
    for (const TCase& c : cases) {
        const std::string path = folder.Put(c.name, c.bytes);
        TDecodedImage image;
        EXPECT_EQ(ReadImageFile(path.c_str(), image), c.decodes) << c.name;
        EXPECT_EQ(image.GetSize(), c.decodes ? 4 : 0) << c.name;
    }
    EXPECT_EQ(folder.CountLogLines(LogLine(kImageNameRefusedLog, "user:other.bmp")), 1);
}

// Both readers hold the picture to the largest side asked for, and never above
// TDecodedImage::kMaxSide.
TEST_F(ImageFileTest, TheLargestSideIsTheCallers)
{
    TImageFolder folder;
    const std::vector<uint32_t> pixels(16 * 9, 0xff204060);
    ASSERT_TRUE(WritePngImage("user:a.png", pixels.data(), 16, 9, 64));
    ASSERT_TRUE(WriteJpegImage("user:a.jpg", 1.0f, 16, 9, 64, pixels.data()));
    // A 16 x 9 picture decodes when maxSide is 16, equal to its larger side, and fails at 15. Zero
    // and -1 also fail. 99999 still decodes, held to kMaxSide, which must then be at least 16.
    struct TCase
    {
        const char* name;
        int maxSide;
        bool decodes;
    } cases[] = {
        {"user:a.png", 16, true},    {"user:a.png", 15, false}, {"user:a.png", 0, false},
        {"user:a.jpg", 16, true},    {"user:a.jpg", 15, false}, {"user:a.jpg", -1, false},
        {"user:a.png", 99999, true},
    };
    for (const TCase& c : cases) {
        TDecodedImage image;
        EXPECT_EQ(ReadImageFile(c.name, image, c.maxSide), c.decodes) << c.name << c.maxSide;
        EXPECT_EQ(image.GetSize(), c.decodes ? 16 : 0) << c.name << c.maxSide;
    }
    // Each reader logs the 15 limit once. The JPEG case with a limit of 0 is expected to report
    // "larger than 0", while -1 has no log check.
    EXPECT_EQ(
        folder.CountLogLines(LogLine(kImageFailedLog, "user:a.png", "16x9 is larger than 15")), 1);
    EXPECT_EQ(
        folder.CountLogLines(LogLine(kImageFailedLog, "user:a.jpg", "16x9 is larger than 15")), 1);
    EXPECT_EQ(folder.CountLogLines(LogLine(kImageFailedLog, "user:a.jpg", "16x9 is larger than 0")),
              1);
}

} // namespace
