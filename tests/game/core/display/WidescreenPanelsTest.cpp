// The side panels of a fitted screen, on the tests' in-process engine: where their quads
// fall for the transform, and nothing without the picture.

#include "game/core/display/WidescreenPanels.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/app/TPlatformData.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/device/TLitVertex.h"
#include "engine/graphics/image/PngImage.h"
#include "game/core/display/ScreenTransform.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using YOLT::Core::ScreenTransform;
using YOLT::Core::WidescreenPanels;

// Screen-space bounding box of one drawn quad.
struct TSpan
{
    float left;
    float right;
    float top;
    float bottom;
};

// Asks the texture for the quad it would draw under state and takes the min and max of its four
// corners. Starting from the first corner means no sentinel values are needed.
TSpan SpanOf(const TTexture& texture, const DrawState& state)
{
    TLitVertex quad[4];
    EXPECT_TRUE(texture.MakeQuad(state, quad));
    TSpan span{quad[0].x, quad[0].x, quad[0].y, quad[0].y};
    for (const TLitVertex& vertex : quad) {
        span.left = std::min(span.left, vertex.x);
        span.right = std::max(span.right, vertex.x);
        span.top = std::min(span.top, vertex.y);
        span.bottom = std::max(span.bottom, vertex.y);
    }
    return span;
}

using WidescreenPanelsOnEngine = EngineStateTest;

TEST_F(WidescreenPanelsOnEngine, ThePanelsFillTheBordersOfThePlayArea)
{
    TEngineFixture engine;
    // The panel picture is looked up at this path in the fixture's folder, so its directory is
    // made first.
    const std::filesystem::path picture =
        engine.Folder() / "assets" / "common" / "screens" / "full_screen.png";
    std::filesystem::create_directories(picture.parent_path());
    // The picture is written by the engine's own image writer, then found as content by
    // the next start.
    ASSERT_TRUE(engine.Start());
    // A 40 x 600 picture in one colour. The row pitch is 40 × 4 bytes, one 32-bit pixel each.
    const std::vector<uint32_t> pixels(40 * 600, 0xff336699u);
    ASSERT_TRUE(WritePngImage("user:panel.png", pixels.data(), 40, 600, 40 * 4));
    // Copied from the user folder, where the writer put it, into the content path that the next
    // start reads.
    std::filesystem::copy_file(
        std::filesystem::path(engine.Platform().GetData().GetUserFolder().CStr()) / "panel.png",
        picture);
    ASSERT_TRUE(engine.Start());

    ScreenTransform transform;
    // The 16:10 fit leaves a border of 67 on each side of the 800-wide play area. So the panels
    // cover 0 to 67 and 733 to 800, over the full 600 rows.
    transform.FitToDisplay(1280, 800);
    WidescreenPanels panels(transform);
    ASSERT_TRUE(panels.HasPicture());
    const TSpan left = SpanOf(*panels.GetTexture(), panels.GetLeft());
    const TSpan right = SpanOf(*panels.GetTexture(), panels.GetRight());
    EXPECT_FLOAT_EQ(left.left, 0.0f);
    EXPECT_FLOAT_EQ(left.right, 67.0f);
    EXPECT_FLOAT_EQ(right.left, 733.0f);
    EXPECT_FLOAT_EQ(right.right, 800.0f);
    for (const TSpan& span : {left, right}) {
        EXPECT_FLOAT_EQ(span.top, 0.0f);
        EXPECT_FLOAT_EQ(span.bottom, 600.0f);
    }
    // The right panel is the left one mirrored: only its state carries kMirrorX.
    EXPECT_EQ(panels.GetRight().flags & DrawState::kMirrorX, DrawState::kMirrorX);
    EXPECT_EQ(panels.GetLeft().flags & DrawState::kMirrorX, 0);
}

TEST_F(WidescreenPanelsOnEngine, WithoutThePictureNothingIsDrawn)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    ScreenTransform transform;
    transform.FitToDisplay(1280, 800);
    WidescreenPanels panels(transform);
    EXPECT_FALSE(panels.HasPicture());
    // Draw is still called with no texture loaded.
    panels.Draw();
}

} // namespace
