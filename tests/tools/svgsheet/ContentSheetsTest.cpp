// The content the build makes from sheets and pictures, as the game reads it: the
// heroine's animation names the frames and animations the workers play, every layer the
// game composes her from is the size of her sheet, the gardener's turn carries the point
// her basket hangs from, and the hourglass's sand fits the rows the clock stands it on.

#include "engine/foundation/files/TMemoryFile.h"
#include "engine/graphics/anim/AnimationXml.h"
#include "engine/graphics/anim/TAnimationData.h"
#include "engine/graphics/image/JpegImage.h"
#include "engine/graphics/image/PngImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadBuilt(const std::string& name)
{
    std::ifstream in(std::string(VELMORA_BINARY_DIR) + "/assets/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name << " was not built";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The picture's size, decoded as the game decodes it; 0 x 0 when it does not decode.
struct TSize
{
    int mWidth = 0;
    int mHeight = 0;
};

TSize PictureSize(const std::string& name)
{
    const std::string bytes = ReadBuilt(name);
    RegisterMemoryFile(name.c_str(), bytes.data(), bytes.size());
    TDecodedImage image;
    const bool read = name.ends_with(".jpg") ? ReadJpegImage(name.c_str(), image)
                                             : ReadPngImage(name.c_str(), image);
    RegisterMemoryFile(name.c_str(), nullptr, 0);
    EXPECT_TRUE(read) << name;
    return {image.GetWidth(), image.GetHeight()};
}

TAnimationData ReadAnimation(const std::string& name)
{
    const std::string bytes = ReadBuilt(name);
    RegisterMemoryFile(name.c_str(), bytes.data(), bytes.size());
    TAnimationData data;
    EXPECT_TRUE(LoadAnimationXml(name.c_str(), data)) << name;
    RegisterMemoryFile(name.c_str(), nullptr, 0);
    return data;
}

TEST(ContentSheetsTest, TheHeroineHasEveryAnimationAndLayer)
{
    const TAnimationData jade = ReadAnimation("common/characters/jade/jade.xml");
    EXPECT_EQ(jade.imageName, TString("jade_sheet.png"));
    EXPECT_GT(jade.GetFrameCount(), 13) << "frame 13 is her pose at a counter";
    for (const char* anim :
         {"Static", "Idle", "Front", "Back", "Side", "Working", "Idle1", "Idle2", "DoAnim"}) {
        SCOPED_TRACE(anim);
        EXPECT_NE(jade.script.Find(TString("function ") + anim + "()"), -1);
    }
    // The game raises her by half her frame height: her registration point is the centre.
    EXPECT_EQ(jade.frames[0].regX * 2, jade.frames[0].w);
    EXPECT_EQ(jade.frames[0].regY * 2, jade.frames[0].h);

    for (const char* layer :
         {"common/characters/jade/jade_sheet.png", "common/characters/jade/jade_alpha.png",
          "level/customization/texture/jade_overlay_anim.png",
          "level/customization/texture/jade_legs0_anim.png",
          "level/customization/texture/jade_dress0_anim.png",
          "level/customization/texture/jade_detail0_anim.png",
          "level/customization/texture/jade_shoes0_anim.png"}) {
        SCOPED_TRACE(layer);
        const TSize size = PictureSize(layer);
        EXPECT_EQ(size.mWidth, jade.imageWidth);
        EXPECT_EQ(size.mHeight, jade.imageHeight);
        EXPECT_LE(size.mWidth, 1024);
        EXPECT_LE(size.mHeight, 1024);
    }
    const TSize portrait = PictureSize("common/characters/jade/jade.png");
    EXPECT_GT(portrait.mWidth, 0);
}

// The frames (from 1) that the script function name plays, as its first "frames{...}".
std::vector<int> FramesOf(const TAnimationData& data, const char* name)
{
    const std::string script = data.script.CStr();
    const size_t function = script.find(std::string("function ") + name + "()");
    const size_t list = script.find("frames{", function);
    std::vector<int> frames;
    if (function == std::string::npos || list == std::string::npos)
        return frames;
    const char* at = script.c_str() + list + 7;
    while (*at != '}' && *at != '\0') {
        char* end = nullptr;
        frames.push_back(static_cast<int>(std::strtol(at, &end, 10)));
        at = *end == ',' ? end + 1 : end;
    }
    return frames;
}

TEST(ContentSheetsTest, EveryFrameOfTheGardenersTurnCarriesTheBasketPoint)
{
    const TAnimationData gardener = ReadAnimation("level/sandalwood/texture/gardenerjade.xml");
    for (const char* anim : {"Idle", "Walk", "Run", "Turn"})
        EXPECT_NE(gardener.script.Find(TString("function ") + anim + "()"), -1) << anim;
    const std::vector<int> turn = FramesOf(gardener, "Turn");
    ASSERT_FALSE(turn.empty()) << gardener.script.CStr();
    for (int frame : turn) {
        SCOPED_TRACE(frame);
        ASSERT_GE(frame, 1);
        ASSERT_LE(frame, gardener.GetFrameCount());
        const std::vector<TAnimationAnchor>& anchors = gardener.frames[frame - 1].anchors;
        const auto basket =
            std::find_if(anchors.begin(), anchors.end(),
                         [](const TAnimationAnchor& a) { return a.name == TString("basket"); });
        ASSERT_NE(basket, anchors.end());
        // Within reach of her: no further out than her frame is wide, not above her waist.
        EXPECT_LE(std::abs(basket->x), gardener.frames[frame - 1].w);
        EXPECT_GT(basket->y, -gardener.frames[frame - 1].h / 2);
    }
}

TEST(ContentSheetsTest, TheSandFitsTheHourglass)
{
    const TSize glass = PictureSize("common/gui/sand_clock.png");
    const TSize mask = PictureSize("common/gui/sand_clock_mask.png");
    const TSize up = PictureSize("common/gui/sand_clock_color_up.png");
    const TSize down = PictureSize("common/gui/sand_clock_color_down.png");
    EXPECT_EQ(mask.mWidth, glass.mWidth);
    EXPECT_EQ(mask.mHeight, glass.mHeight);
    EXPECT_GE(glass.mHeight, 68) << "the lower sand stands on row 68 of the mask";
    // Each sand picture is copied whole onto the rows above its bottom row, column by
    // column across the hourglass.
    EXPECT_EQ(up.mWidth, glass.mWidth);
    EXPECT_EQ(down.mWidth, glass.mWidth);
    EXPECT_LE(up.mHeight, 41);
    EXPECT_LE(down.mHeight, 68);

    const TAnimationData run = ReadAnimation("common/gui/sand_clock_anim.xml");
    EXPECT_NE(run.script.Find("function DoAnim()"), -1);
    ASSERT_GT(run.GetFrameCount(), 0);
    // Laid over the hourglass, which is drawn centred.
    EXPECT_EQ(run.frames[0].w, glass.mWidth);
    EXPECT_EQ(run.frames[0].regX * 2, glass.mWidth);
    EXPECT_EQ(run.frames[0].regY * 2, glass.mHeight);
}

TEST(ContentSheetsTest, TheFadeBackgroundFillsTheScreen)
{
    const TSize fade = PictureSize("common/screens/fadebackground.jpg");
    EXPECT_EQ(fade.mWidth, 800);
    EXPECT_EQ(fade.mHeight, 600);
}

} // namespace
