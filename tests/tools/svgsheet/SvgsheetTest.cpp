// svgsheet as its users meet it: frames filled from their templates land in their cells
// on every sheet image, each sheet with its own values; the animation file names the
// first sheet, the frames and one script function per anim; faults name the line or the
// frame and key.

#include "engine/foundation/files/TMemoryFile.h"
#include "engine/graphics/anim/AnimationXml.h"
#include "engine/graphics/anim/TAnimationData.h"
#include "engine/graphics/image/PngImage.h"
#include "tests/tools/ToolTest.h"

#include <string>

namespace {

using SvgsheetTest = ToolTest;

// A 20 x 10 frame: a square of the colour whose left edge is at x.
const char kTemplate[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
  <rect x="{{x}}" y="0" width="10" height="10" fill="{{colour}}"/>
</svg>
)";

// Cells of 20 x 10 in two columns put frame left at (0, 0), right at (20, 0) and back at (0, 10)
// of a 40 x 20 sheet, with the fourth cell empty; a colour given on a frame wins over the sheet's,
// which wins over set.
const char kSheet[] = R"(# three frames in rows of two
cell 20 10
columns 2
origin 10 9
name slide
set colour #ff0000
animation anim/slide.xml
sheet anim/slide.png
sheet layers/slide_blue.png colour=#0000ff
frame left square.svgt x=0
frame right square.svgt x=10
frame back square.svgt x=0 colour=#00ff00
anim Walk 80 loop left right
anim Stop 50 back
point hand 4 -6 left back
point foot -2 0 back
)";

// The bytes are registered under one fixed name only for the decode; a picture that does not
// decode fails the expectation, and the image is returned either way.
TDecodedImage ReadPng(const std::string& bytes)
{
    RegisterMemoryFile("sheet.png", bytes.data(), bytes.size());
    TDecodedImage image;
    EXPECT_TRUE(ReadPngImage("sheet.png", image));
    RegisterMemoryFile("sheet.png", nullptr, 0);
    return image;
}

// The tests compare pixels as 0xAARRGGBB, so red #ff0000 reads 0xffff0000 and a shift by 24 leaves
// the alpha alone.
uint32_t Pixel(const TDecodedImage& image, int x, int y)
{
    return image.Row(y)[x];
}

TEST_F(SvgsheetTest, FramesLandInTheirCellsOnEverySheet)
{
    Write("src/square.svgt", kTemplate);
    Write("src/slide.sheet", kSheet);
    const TToolResult result = Run("svgsheet", {"src/slide.sheet", "out", "work"});
    ASSERT_EQ(result.mStatus, 0) << result.mErr;
    EXPECT_EQ(result.mErr, "");

    // Three frames in rows of two take two rows: 2 x 20 = 40 wide and 2 x 10 = 20 high.
    const TDecodedImage red = ReadPng(Read(mFolder / "out/anim/slide.png"));
    ASSERT_EQ(red.GetWidth(), 40);
    ASSERT_EQ(red.GetHeight(), 20);
    // Frame left's square spans x 0 to 9 of its cell, and frame right's spans x 10 to 19 of the
    // cell at 20, so 30 to 39 on the sheet, which (35, 5) falls in.
    EXPECT_EQ(Pixel(red, 5, 5), 0xffff0000u) << "frame left, left half";
    EXPECT_EQ(Pixel(red, 15, 5) >> 24, 0u) << "frame left, right half empty";
    EXPECT_EQ(Pixel(red, 35, 5), 0xffff0000u) << "frame right, right half";
    EXPECT_EQ(Pixel(red, 5, 15), 0xff00ff00u) << "frame back: its own colour wins";
    EXPECT_EQ(Pixel(red, 25, 15) >> 24, 0u) << "no fourth frame";
    // Only the colour differs between the two sheets, so the cells already checked on the red one
    // are not checked again.
    const TDecodedImage blue = ReadPng(Read(mFolder / "out/layers/slide_blue.png"));
    EXPECT_EQ(Pixel(blue, 5, 5), 0xff0000ffu) << "the sheet's colour wins over set";
    EXPECT_EQ(Pixel(blue, 5, 15), 0xff00ff00u) << "the frame's wins over the sheet's";

    // The animation file is read the way ReadPng reads a picture: registered in memory, loaded as
    // the game loads it, then unregistered.
    const std::string xml = Read(mFolder / "out/anim/slide.xml");
    RegisterMemoryFile("slide.xml", xml.data(), xml.size());
    TAnimationData data;
    ASSERT_TRUE(LoadAnimationXml("slide.xml", data)) << xml;
    RegisterMemoryFile("slide.xml", nullptr, 0);
    EXPECT_EQ(data.sequenceName, TString("slide"));
    EXPECT_EQ(data.imageName, TString("slide.png")) << "the sheet beside the animation file";
    EXPECT_EQ(data.imageWidth, 40);
    ASSERT_EQ(data.GetFrameCount(), 3);
    EXPECT_EQ(data.frames[2].name, TString("back"));
    // A frame's place is its cell times the cell size: right is in column 1, so x = 20; back is in
    // row 1, so y = 10.
    EXPECT_EQ(data.frames[1].x, 20);
    EXPECT_EQ(data.frames[2].y, 10);
    EXPECT_EQ(data.frames[2].w, 20);
    // Origin 10 9 from the sheet becomes each frame's registration point.
    EXPECT_EQ(data.frames[2].regX, 10);
    EXPECT_EQ(data.frames[2].regY, 9);
    // An anim marked loop plays its frames inside while true; frames are counted from 1, so left
    // and right are frames 1 and 2.
    EXPECT_NE(data.script.Find("function Walk() delay(80) while true do frames{1,2} end end"), -1)
        << data.script.CStr();
    EXPECT_NE(data.script.Find("function Stop() delay(50) frames{3} end"), -1);
    // The named points of the frames that have them, in the order given.
    ASSERT_EQ(data.frames[0].anchors.size(), 1u);
    EXPECT_EQ(data.frames[0].anchors[0].name, TString("hand"));
    EXPECT_EQ(data.frames[0].anchors[0].x, 4);
    EXPECT_EQ(data.frames[0].anchors[0].y, -6);
    EXPECT_TRUE(data.frames[1].anchors.empty());
    // Back is named by both point lines, and its points keep their order: hand first, then foot.
    ASSERT_EQ(data.frames[2].anchors.size(), 2u);
    EXPECT_EQ(data.frames[2].anchors[1].name, TString("foot"));
    EXPECT_EQ(data.frames[2].anchors[1].x, -2);
}

TEST_F(SvgsheetTest, FaultsSayWhere)
{
    Write("src/square.svgt", kTemplate);
    const struct
    {
        std::string mSheet;
        std::string mError;
    } kCases[] = {
        {"cell 20 10\nsheet a.png\nframe a square.svgt x=0\n",
         "svgsheet: src/bad.sheet: frame a of a.png: no value for {{colour}}\n"},
        {"cell 20 10\nsheet a.png\nframe a square.svgt x=0\nwobble 3\n",
         "svgsheet: src/bad.sheet: line 4: unknown directive \"wobble\"\n"},
        {"cell 20 0\n",
         "svgsheet: src/bad.sheet: line 1: \"0\" is not a whole number from 1 to 1024\n"},
        {"cell 20 10\nsheet ../a.png\n",
         "svgsheet: src/bad.sheet: line 2: \"../a.png\" is not a relative path\n"},
        {"cell 20 10\nsheet a.png\nframe a square.svgt\nanim Go 50 b\n",
         "svgsheet: src/bad.sheet: anim Go names no frame \"b\"\n"},
        {"cell 20 10\nframe a square.svgt\n", "svgsheet: src/bad.sheet: no sheet\n"},
        {"cell 20 10\nsheet a.png\nframe a square.svgt\npoint hand 1 2 b\n",
         "svgsheet: src/bad.sheet: point hand names an unknown frame \"b\"\n"},
        {"cell 20 10\nsheet a.png\nframe a square.svgt\npoint hand 1 2 a a\n",
         "svgsheet: src/bad.sheet: point hand is given twice for frame a\n"},
        {"cell 1024 10\ncolumns 5\nsheet a.png\nframe a x.svgt\nframe b x.svgt\nframe c x.svgt\n"
         "frame d x.svgt\nframe e x.svgt\n",
         "svgsheet: src/bad.sheet: the sheet would be 5120 x 10, larger than 4096 on a side\n"},
        {"cell 20 10\nsheet a.png\nframe a missing.svgt\n",
         "svgsheet: cannot read src/missing.svgt: "},
    };
    // Each case overwrites the same sheet file, and only the start of the error is compared, as
    // the last case's message goes on with the reason the template could not be read.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mSheet);
        Write("src/bad.sheet", c.mSheet);
        const TToolResult result = Run("svgsheet", {"src/bad.sheet", "out", "work"});
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_EQ(result.mErr.substr(0, c.mError.size()), c.mError);
    }
    // No case gets as far as writing a sheet.
    EXPECT_FALSE(std::filesystem::exists(mFolder / "out/a.png"));
    // Without the work folder argument the tool exits with 2 instead of 1.
    EXPECT_EQ(Run("svgsheet", {"src/bad.sheet", "out"}).mStatus, 2);
}

} // namespace
