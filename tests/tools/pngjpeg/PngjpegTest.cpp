// pngjpeg as its users meet it: a picture rendered from SVG comes out as a JPEG of the
// same size and colours, and what it cannot read or is told wrongly is refused.

#include "engine/foundation/files/TMemoryFile.h"
#include "engine/graphics/image/JpegImage.h"
#include "tests/tools/ToolTest.h"

#include <cstdlib>
#include <string>

namespace {

using PngjpegTest = ToolTest;

// The test reads shift 16, 8 and 0 as the rr, gg and bb of an SVG colour written as #rrggbb.
int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xff);
}

TEST_F(PngjpegTest, ThePictureKeepsItsSizeAndColours)
{
    // The left half is a warm colour and the right half a cool one, each 32 by 48 pixels.
    Write("picture.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48">
        <rect width="32" height="48" fill="#e0a070"/><rect x="32" width="32" height="48"
        fill="#3060c0"/></svg>)");
    const std::string render = "rsvg-convert -o '" + (mFolder / "picture.png").string() + "' '" +
                               (mFolder / "picture.svg").string() + "'";
    // rsvg-convert must be on the path; single quotes around each path keep the shell from
    // splitting it.
    ASSERT_EQ(std::system(render.c_str()), 0);
    const TToolResult result =
        Run("pngjpeg", {"--quality", "95", "picture.png", "out/picture.jpg"});
    ASSERT_EQ(result.mStatus, 0) << result.mErr;
    const std::string bytes = Read(mFolder / "out/picture.jpg");
    // ReadJpegImage opens files by name, so the JPEG bytes are registered under a name first. The
    // call with null and 0 comes after the decode.
    RegisterMemoryFile("picture.jpg", bytes.data(), bytes.size());
    TDecodedImage image;
    ASSERT_TRUE(ReadJpegImage("picture.jpg", image));
    RegisterMemoryFile("picture.jpg", nullptr, 0);
    EXPECT_EQ(image.GetWidth(), 64);
    EXPECT_EQ(image.GetHeight(), 48);
    // Row 24 is the middle row, and columns 8 and 56 lie well inside each half, away from the seam
    // at x = 32 where JPEG blends the two colours. A tolerance of 6 allows for lossy coding at
    // quality 95.
    const uint32_t warm = image.Row(24)[8], cool = image.Row(24)[56];
    EXPECT_NEAR(Channel(warm, 16), 0xe0, 6);
    EXPECT_NEAR(Channel(warm, 8), 0xa0, 6);
    EXPECT_NEAR(Channel(warm, 0), 0x70, 6);
    EXPECT_NEAR(Channel(cool, 16), 0x30, 6);
    EXPECT_NEAR(Channel(cool, 0), 0xc0, 6);
}

TEST_F(PngjpegTest, RefusalsSayWhy)
{
    Write("not.png", "plain text");
    const TToolResult bad = Run("pngjpeg", {"not.png", "out.jpg"});
    EXPECT_EQ(bad.mStatus, 1);
    EXPECT_NE(bad.mErr.find("pngjpeg: cannot read not.png"), std::string::npos) << bad.mErr;
    EXPECT_FALSE(std::filesystem::exists(mFolder / "out.jpg"));
    // a.png does not exist, yet the status is 2 rather than 1, so bad arguments are refused before
    // any input is read.
    EXPECT_EQ(Run("pngjpeg", {"--quality", "0", "a.png", "b.jpg"}).mStatus, 2);
    EXPECT_EQ(Run("pngjpeg", {"a.png"}).mStatus, 2);
}

} // namespace
