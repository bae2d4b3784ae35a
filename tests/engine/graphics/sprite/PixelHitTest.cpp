// Pixel hit tests of sprites (TSprite::HitTest with a minimum alpha): a table of answers,
// and the answers compared with what drawing the sprite into an alpha render target
// gives the pixel under the point.

#include "engine/foundation/math/TMat3.h"
#include "engine/graphics/TBlendMode.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "tests/support/DisplayTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/ImageFolder.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// 8 x 8 texels: row 0 opaque, column 7 clear, the others 20 + 30 x + 3 y (every texel
// its own alpha, rising to the right and downwards).
std::shared_ptr<TTexture> Ramp()
{
    // Row-major, index y * 8 + x. Every texel shares the same colour bits and differs only in its
    // top byte, the alpha.
    std::vector<uint32_t> texels(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Worked values: texel (3, 4) gets 20 + 90 + 12 = 122, texel (4, 4) gets 152, texel
            // (6, 4) gets 212 and texel (1, 1) gets 53. The largest outside row 0 is (6, 7) with
            // 221, so only row 0 reaches 255.
            const uint32_t alpha = x == 7 ? 0u : y == 0 ? 255u : uint32_t(20 + 30 * x + 3 * y);
            texels[size_t(y * 8 + x)] = alpha << 24 | 0x336699u;
        }
    return TextureOf(8, 8, true, texels);
}

// A 16 x 8 sheet of two frames: frame 0 (0, 0, 8, 8) opaque in its top half, frame 1
// (8, 0, 6, 4) opaque in its left three columns; everything else clear.
void PutFrames(const TImageFolder& folder)
{
    // Starts all zero, so every pixel the test below skips stays clear. The test marks rows 0 to 3
    // of frame 0 (columns 0 to 7) and rows 0 to 3 of columns 8 to 10, the first three of frame 1.
    std::vector<uint32_t> pixels(16 * 8, 0u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x < 8 && y < 4) || (x >= 8 && x < 11 && y < 4))
                pixels[size_t(y * 16 + x)] = 0xff804020u;
    folder.Put("hit/frames.png", "");
    // A failed ASSERT returns from this helper only, but gtest still records the failure for the
    // test.
    ASSERT_TRUE(WritePngImage("user:hit/frames.png", pixels.data(), 16, 8, 16 * 4));
    // Frame 1's registration point (3, 2) is what lands on the state's position, so at (20, 20) it
    // spans (17, 18) - (23, 22). Its alpha attribute of 0.5 does not lower the hit alpha: the
    // frame 1 case expects a hit at minimum 255.
    folder.Put("hit/frames.xml",
               "<sequence name=\"two\">\n"
               "  <img w=\"16\" h=\"8\" name=\"frames.png\"/>\n"
               "  <framelist>\n"
               "    <frame x=\"0\" y=\"0\" w=\"8\" h=\"8\" regx=\"0\" regy=\"0\"/>\n"
               "    <frame x=\"8\" y=\"0\" w=\"6\" h=\"4\" regx=\"3\" regy=\"2\" alpha=\"0.5\"/>\n"
               "  </framelist>\n"
               "</sequence>\n");
}

// The alpha that drawing sprite under parent into a 4 x 4 alpha render target, point on
// pixel (1, 1), gives that pixel; -1 when the target cannot be drawn.
int RenderedAlpha(TSprite& sprite, const TVec2& point, const DrawState& parent)
{
    // Made once and kept for every later call in the test program, so each call draws into the
    // same 4 x 4 target.
    static std::shared_ptr<TTexture> target;
    if (!target)
        target = TTexture::Create(4, 4, true);
    TRenderer* renderer = TRenderer::Get();
    // Alpha mode, so the pixel read back holds the alpha the draw produces rather than a colour.
    if (!renderer->BeginRenderTarget(target, TRenderTargetMode::Alpha))
        return -1;
    {
        TDraw2dScope scope;
        // Row 2 of the matrix is the translation. Shifting it by 1 - point puts the tested point
        // on pixel (1, 1). Example: point (23.5, 24) under a parent at (20, 20) gives x 20 + 1 -
        // 23.5 = -2.5, so the sprite's local x 3.5 lands on x 1.
        DrawState moved = parent;
        moved.matrix.Row(2).x += 1.0f - point.x;
        moved.matrix.Row(2).y += 1.0f - point.y;
        sprite.Draw(moved);
    }
    // Ended before locking, so the drawn pixels are in the texture when they are read.
    renderer->EndRenderTarget();
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!target->Lock(pixels, pitch))
        return -1;
    // Index pitch + 1 is one row down and one across, pixel (1, 1). The top byte is its alpha.
    const int alpha = static_cast<int>(pixels[pitch + 1] >> 24);
    target->Unlock();
    return alpha;
}

// Each test has the frames sheet written in SetUp and a 64 x 64 test display alive for its whole
// length.
class PixelHitTest : public EngineStateTest
{
protected:
    void SetUp() override { PutFrames(mFolder); }

    // An animated sprite showing frame of the two frames.
    std::shared_ptr<TSprite> Animated(int frame)
    {
        std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
        sprite->SetTexture(TAnimatedTexture::Get("user:hit/frames"));
        EXPECT_NE(sprite->GetAnimation(), nullptr);
        // SetCurrentFrame comes after SetTexture so the frame refers to the loaded sheet. The
        // EXPECT flags a sheet that failed to load but still hands the sprite back.
        sprite->SetCurrentFrame(frame);
        return sprite;
    }

    TImageFolder mFolder;
    TTestDisplay mDisplay{64, 64};
};

// One row of the answer table: the point (x, y), the minimum alpha handed to HitTest, and whether
// it must hit. make builds a fresh sprite for each row, so a change in one row never carries into
// another.
struct THitCase
{
    const char* what;
    std::function<std::shared_ptr<TSprite>()> make;
    float x, y;
    int minAlpha;
    bool hit;
};

// A ramp sprite with its top-left corner at (0, 0) of the state, changed by change.
std::function<std::shared_ptr<TSprite>()> RampSprite(std::function<void(TSprite&)> change = {})
{
    // change is captured by value, so each call of the returned factory builds a new ramp and
    // applies the same change.
    return [change] {
        std::shared_ptr<TSprite> sprite = TSprite::Create(0, Ramp());
        // SetFlags sets the whole set, which is why the mirrored and source-rectangle cases pass
        // kUseOrigin again.
        sprite->SetFlags(DrawState::kUseOrigin);
        if (change)
            change(*sprite);
        return sprite;
    };
}

// A ramp over the whole of its parent, multiplying.
std::shared_ptr<TSprite> Multiplying()
{
    // Layer 1 puts it over its parent's own picture, so it multiplies the parent's alpha: at texel
    // (3, 4) that is 122 x 122 / 255 = 58.
    std::shared_ptr<TSprite> child = TSprite::Create(1, Ramp());
    child->SetFlags(DrawState::kUseOrigin);
    child->SetBlendMode(kBlendMultiplicative);
    return child;
}

TEST_F(PixelHitTest, AnswersForTheseSpritesAndPoints)
{
    const DrawState parent(TVec2(20, 20)); // the ramp spans (20, 20) - (28, 28)
    // Worked answers: (23, 24) reads texel (3, 4), 122, so 122 hits and 123 misses. At x 23.5 the
    // point is halfway to texel (4, 4), giving (122 + 152) / 2 = 137. Scaled by 2, texel 3 starts
    // at 20 + 2 x 3 = 26 and the clear column at 20 + 2 x 7 = 34. Mirrored, x 21 reads texel 6,
    // 212.
    const THitCase cases[] = {
        {"opaque row", RampSprite(), 21, 20, 255, true},
        {"texel (3, 4) has alpha 122", RampSprite(), 23, 24, 122, true},
        {"texel (3, 4) below 123", RampSprite(), 23, 24, 123, false},
        {"clear column", RampSprite(), 27, 24, 1, false},
        {"clear column, no minimum", RampSprite(), 27, 24, 0, true},
        {"outside", RampSprite(), 28, 24, 0, false},
        {"outside above", RampSprite(), 23, 19, 0, false},
        {"linear filtering between texels (3, 4) and (4, 4)", RampSprite(), 23.5f, 24, 137, true},
        {"linear filtering, not more", RampSprite(), 23.5f, 24, 138, false},
        {"scaled 2x: texel (3, 4) at (26, 28)",
         RampSprite([](TSprite& s) { s.SetMatrix(TMat3(2, 0, 0, 0, 2, 0, 0, 0, 1)); }), 26.5f,
         28.5f, 122, true},
        {"scaled 2x: clear column at (34, 28)",
         RampSprite([](TSprite& s) { s.SetMatrix(TMat3(2, 0, 0, 0, 2, 0, 0, 0, 1)); }), 34.5f,
         28.5f, 1, false},
        {"rotated a quarter: the clear column runs along the bottom",
         RampSprite([](TSprite& s) { s.SetMatrix(TMat3::Rotation(std::acos(0.0f))); }), 16, 27, 1,
         false},
        {"rotated a quarter: the opaque row runs along the right",
         RampSprite([](TSprite& s) { s.SetMatrix(TMat3::Rotation(std::acos(0.0f))); }), 19, 21, 255,
         true},
        {"mirrored left to right: the clear column on the left",
         RampSprite([](TSprite& s) { s.SetFlags(DrawState::kUseOrigin | DrawState::kMirrorX); }),
         20, 24, 1, false},
        {"mirrored left to right: texel (6, 4) on the left",
         RampSprite([](TSprite& s) { s.SetFlags(DrawState::kUseOrigin | DrawState::kMirrorX); }),
         21, 24, 212, true},
        {"mirrored top to bottom: the opaque row at the bottom",
         RampSprite([](TSprite& s) { s.SetFlags(DrawState::kUseOrigin | DrawState::kMirrorY); }),
         22, 27, 255, true},
        {"a source rectangle of columns 4 to 8: clear at its right", RampSprite([](TSprite& s) {
             // Columns 4 to 7 are shown from x 20, so x 23 reads column 7, the clear one.
             s.SetFlags(DrawState::kUseOrigin | DrawState::kUseSourceRect);
             s.SetSourceRect(TRect(4, 0, 8, 8));
         }),
         23, 24, 1, false},
        {"the sprite's alpha does not weaken the pixel",
         RampSprite([](TSprite& s) { s.SetAlpha(0.2f); }), 21, 20, 255, true},
        {"hidden", RampSprite([](TSprite& s) { s.SetVisible(false); }), 21, 20, 0, false},
        {"multiplicative: nothing under it to multiply",
         RampSprite([](TSprite& s) { s.SetBlendMode(kBlendMultiplicative); }), 21, 20, 1, false},
        {"multiplicative, no minimum",
         RampSprite([](TSprite& s) { s.SetBlendMode(kBlendMultiplicative); }), 21, 20, 0, true},
        {"multiplicative over its parent: 122 x 122 / 255 = 58",
         RampSprite([](TSprite& s) { s.AddChild(Multiplying()); }), 23, 24, 58, true},
        {"multiplicative over its parent, not more",
         RampSprite([](TSprite& s) { s.AddChild(Multiplying()); }), 23, 24, 59, false},
        {"additive children add up to the limit", RampSprite([](TSprite& s) {
             // Layer -1 draws it under the parent's picture. Its texel (1, 1), 53, adds to the
             // parent's 53 at the same point: 106.
             std::shared_ptr<TSprite> child = TSprite::Create(-1, Ramp());
             child->SetFlags(DrawState::kUseOrigin);
             child->SetBlendMode(kBlendAdditiveAlpha);
             s.AddChild(child);
         }),
         21, 21, 2 * 53, true},
        {"a child on its own", RampSprite([](TSprite& s) {
             // Moved 10 right, the child covers x 30 to 38, past where the parent ramp ends at 28.
             // So x 31 reads only the child's opaque texel (1, 0).
             std::shared_ptr<TSprite> child = TSprite::Create(1, Ramp());
             child->SetFlags(DrawState::kUseOrigin);
             child->SetPosition(TVec2(10, 0));
             s.AddChild(child);
         }),
         31, 20, 255, true},
    };
    for (const THitCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<TSprite> sprite = c.make();
        // The point is in the parent state's coordinates, the same space the sprite is drawn into.
        EXPECT_EQ(sprite->HitTest(TVec2(c.x, c.y), parent, c.minAlpha), c.hit);
    }
}

TEST_F(PixelHitTest, AnimatedSpritesAnswerForTheirCurrentFrame)
{
    // Frame 0 spans (20, 20) - (28, 28), opaque above y 24; frame 1 (17, 18) - (23, 22),
    // opaque left of x 20.
    const DrawState parent(TVec2(20, 20));
    // Each case builds a new sprite for its frame, so nothing carries over between cases. (18, 19)
    // lies inside frame 1's box but above frame 0's, which starts at y 20.
    const struct
    {
        int frame;
        float x, y;
        int minAlpha;
        bool hit;
    } cases[] = {
        {0, 22, 22, 255, true}, {0, 22, 25, 1, false}, {0, 18, 19, 0, false},
        {1, 18, 19, 255, true}, {1, 21, 19, 1, false}, {1, 22, 25, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " at " << c.x << "," << c.y);
        EXPECT_EQ(Animated(c.frame)->HitTest(TVec2(c.x, c.y), parent, c.minAlpha), c.hit);
    }
}

// Every point of a grid over the sprite's box and a pixel around it is hit at exactly the
// alpha that drawing the sprite gives its pixel: minAlpha that alpha hits, one more does
// not. Returns the points that answered otherwise.
std::vector<std::string> Disagreements(TSprite& sprite, const DrawState& parent)
{
    // The box is in the parent state's coordinates, the same space as the points tested.
    TRect box;
    sprite.GetBounds(box, parent);
    std::vector<std::string> wrong;
    // Starts 1.3 and 1.2 outside the box and runs to a pixel past it. Steps of 0.7 and 0.6 place
    // the points at many fractions of a pixel.
    for (float y = float(box.top) - 1.3f; y < float(box.bottom) + 1; y += 0.7f)
        for (float x = float(box.left) - 1.2f; x < float(box.right) + 1; x += 0.6f) {
            const TVec2 point(x, y);
            const int alpha = RenderedAlpha(sprite, point, parent);
            // Points outside the box must miss even at minimum 0. Points inside must hit at the
            // drawn alpha, even when the drawn alpha is 0.
            const bool inBox = box.left <= x && x < box.right && box.top <= y && y < box.bottom;
            const bool atAlpha = sprite.HitTest(point, parent, alpha);
            // At 255 there is no higher alpha to ask for, so the one-more check is skipped there.
            const bool above = alpha < 255 && sprite.HitTest(point, parent, alpha + 1);
            if (atAlpha != inBox || above)
                wrong.push_back(std::to_string(x) + "," + std::to_string(y) + " drawn " +
                                std::to_string(alpha));
        }
    return wrong;
}

std::shared_ptr<TSprite> Child(const std::shared_ptr<TSprite>& parent,
                               std::shared_ptr<TTexture> texture, int layer,
                               std::optional<TBlendMode> blendMode, const TMat3& matrix)
{
    std::shared_ptr<TSprite> child = TSprite::Create(layer, std::move(texture));
    // std::nullopt keeps whatever blend mode the sprite is created with.
    if (blendMode)
        child->SetBlendMode(*blendMode);
    child->SetMatrix(matrix);
    parent->AddChild(child);
    return child;
}

// The rotation's upper two rows, its linear part, are scaled and row 2 is set as the translation.
// Turned(0.5f, 1.7f, 0, 0) is a half-radian turn at 1.7 times the size with no shift.
TMat3 Turned(float angle, float scale, float x, float y)
{
    TMat3 matrix = TMat3::Rotation(angle);
    for (int row = 0; row < 2; ++row) {
        matrix.Row(row).x *= scale;
        matrix.Row(row).y *= scale;
    }
    matrix.Row(2).x = x;
    matrix.Row(2).y = y;
    return matrix;
}

TEST_F(PixelHitTest, AnswersAsDrawingTheSpriteWould)
{
    const DrawState parent(TVec2(30, 30));
    struct TSetUp
    {
        const char* what;
        std::function<std::shared_ptr<TSprite>()> make;
    };
    const TSetUp setUps[] = {
        {"turned and enlarged",
         [] {
             std::shared_ptr<TSprite> s = TSprite::Create(0, Ramp());
             s->SetMatrix(Turned(0.5f, 1.7f, 0, 0));
             return s;
         }},
        {"mirrored both ways, turned back and shrunk",
         [] {
             std::shared_ptr<TSprite> s = TSprite::Create(0, Ramp());
             s->SetMatrix(Turned(-1.1f, 0.6f, 0.25f, -0.4f));
             s->SetFlags(DrawState::kMirrorX | DrawState::kMirrorY);
             return s;
         }},
        {"part of the picture around an origin, between pixels",
         [] {
             std::shared_ptr<TSprite> s = TSprite::Create(0, Ramp());
             // The source rectangle (2, 1) - (7, 6) is 5 x 5. The fractional origin and position
             // put its texels between pixels.
             s->SetFlags(DrawState::kMirrorX | DrawState::kUseSourceRect | DrawState::kUseOrigin);
             s->SetSourceRect(TRect(2, 1, 7, 6));
             s->SetOrigin(TVec2(2.5f, 1));
             s->SetPosition(TVec2(0.3f, -0.3f));
             return s;
         }},
        {"without alpha channel",
         [] {
             // Three by two all-zero texels without an alpha channel. The hit test must still
             // agree with what drawing them writes into the alpha target.
             std::shared_ptr<TSprite> s =
                 TSprite::Create(0, TextureOf(3, 2, false, std::vector<uint32_t>(6, 0u)));
             s->SetMatrix(Turned(2.0f, 3.0f, 0, 0));
             return s;
         }},
        {"children in every blend mode",
         [] {
             std::shared_ptr<TSprite> s = TSprite::Create(0, Ramp());
             s->SetAlpha(0.6f);
             // Negative layers go under the parent's picture and positive ones over it. Alpha 0.6
             // on the parent and 0.3 on one child must be treated as drawing treats them.
             Child(s, Ramp(), -2, kBlendOpaque, Turned(0.3f, 1.2f, -3, 1));
             Child(s, Ramp(), -1, kBlendAdditiveAlpha, Turned(1.0f, 0.8f, 2, 2));
             Child(s, Ramp(), 1, kBlendMultiplicative, Turned(-0.4f, 1.1f, 1, -2));
             Child(s, Ramp(), 2, std::nullopt, Turned(3.0f, 1, 0, 0)); // multiplies as well
             Child(s, Ramp(), 3, kBlendSubtractive, Turned(0.2f, 0.9f, 4, 0))->SetAlpha(0.3f);
             Child(s, Ramp(), 4, std::nullopt, Turned(2.0f, 0.7f, -2, 3)); // subtracts
             // A hidden child must add nothing to the pixel.
             Child(s, Ramp(), 5, kBlendNormal, Turned(0.7f, 0.5f, 0, 5))->SetVisible(false);
             return s;
         }},
    };
    // All four on/off pairs of the two renderer options. Every set-up is checked under each pair.
    const char* options[][2] = {{"0", "0"}, {"1", "0"}, {"0", "1"}, {"1", "1"}};
    for (const auto& option : options) {
        TRenderer::Get()->SetOption("new_render_blend", option[0]);
        TRenderer::Get()->SetOption("new_subtractive", option[1]);
        for (const TSetUp& setUp : setUps) {
            SCOPED_TRACE(testing::Message() << setUp.what << ", new_render_blend " << option[0]
                                            << ", new_subtractive " << option[1]);
            std::shared_ptr<TSprite> sprite = setUp.make();
            const std::vector<std::string> wrong = Disagreements(*sprite, parent);
            // gtest streams the message only when the expectation fails, so front() is read only
            // when wrong holds entries.
            EXPECT_TRUE(wrong.empty()) << wrong.size() << " points, first " << wrong.front();
        }
    }
    // The animated frames are checked once, turned and enlarged, with the options the last pass
    // left set, both "1".
    for (int frame : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        std::shared_ptr<TSprite> sprite = Animated(frame);
        sprite->SetMatrix(Turned(0.9f, 1.5f, 0, 0));
        const std::vector<std::string> wrong = Disagreements(*sprite, parent);
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " points, first " << wrong.front();
    }
}

class PixelHitEngineTest : public DisplayEngineTest
{
};

TEST_F(PixelHitEngineTest, AHitTestAsksForNoRedraw)
{
    // Static because the captureless factory lambda and its callback can reach it only that way.
    static int sInvalidations = 0;
    // The window manager the engine makes is swapped for one that counts each invalidation.
    TEngineSeams::Factories().windowManager = [] {
        return std::make_unique<TStandInWindows>([] { ++sInvalidations; });
    };
    int hits = 0;
    // Starts at -1 so the check below fails if Run never reaches the body.
    int invalidations = -1;
    Run([&](TPlatform& platform) {
        platform.SetDisplay(800, 600, false);
        std::shared_ptr<TSprite> sprite = RampSprite()();
        const DrawState parent(TVec2(20, 20));
        // Reset after SetDisplay and sprite creation, so only invalidations caused by the hit
        // tests are counted.
        sInvalidations = 0;
        // x runs from 18 to 29 at y 21. The ramp covers 20 to 27 and column 7, at 27, is clear, so
        // x 20 to 26 hit at minimum 1.
        for (int x = 18; x < 30; ++x)
            hits += sprite->HitTest(TVec2(float(x), 21), parent, 1) ? 1 : 0;
        invalidations = sInvalidations;
    });
    EXPECT_EQ(hits, 7); // columns 0 to 6 of the ramp
    EXPECT_EQ(invalidations, 0);
}

class PixelHitWithoutDisplayTest : public EngineStateTest
{
};

TEST_F(PixelHitWithoutDisplayTest, AnswersWithoutMakingADisplay)
{
    // No display handler exists at the start. The last check shows HitTest did not create one.
    ASSERT_EQ(TDxDisplayHandler::Get(), nullptr);
    std::shared_ptr<TSprite> sprite = RampSprite()();
    const DrawState parent(TVec2(20, 20));
    EXPECT_TRUE(sprite->HitTest(TVec2(23, 24), parent, 122));
    EXPECT_FALSE(sprite->HitTest(TVec2(23, 24), parent, 123));
    EXPECT_FALSE(sprite->HitTest(TVec2(27, 24), parent, 1));
    EXPECT_EQ(TDxDisplayHandler::Get(), nullptr);
}

} // namespace
