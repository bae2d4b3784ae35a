/*
 * Runs the same frames through a recording TSoftwareDevice and a straight one, then checks the
 * pixels and the rect that EndFrame reports as redrawn. Pattern makes seeded test textures, TScene
 * describes one frame, and DrawScene turns it into device calls. TFramePair drives both devices in
 * step. The kChanges table lists what may change between two frames. The fallback fixture covers
 * the cases after which the next recorded frame must report the whole target.
 */
#include "DeviceTestSupport.h"
#include "engine/graphics/device/TDeviceSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

// Frames drawn through the recorder (BeginFrame .. EndFrame) against the same frames drawn
// straight by a second device over its own surface: every pixel must match after every
// frame, whatever changed between frames.

namespace {

// The size of both targets and of the viewport set in DrawScene.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// The seeded generator gives the same pixels for the same seed. OR-ing 0x20000000 sets a bit in
// the top byte, so that byte is never zero.
TSurface Pattern(int width, int height, unsigned seed, uint32_t alphaMask)
{
    std::mt19937 random(seed);
    TSurface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.At(x, y) = (static_cast<uint32_t>(random()) & alphaMask) | 0x20000000u;
    return surface;
}

// What a frame draws: an opaque background stretched over the whole target (texture
// coordinates that step unevenly), a rotated, tinted, blended sprite, a few spans of
// text and a line, each of which a case may move, change or leave out.
struct TScene
{
    // The scene holds pointers only; the tests keep the surfaces alive while frames are drawn.
    const TSurface* background = nullptr;
    const TSurface* sprite = nullptr;
    float spriteX = 30.25f;
    float spriteY = 20.5f;
    float angle = 0.3f;
    // The sprite's texture factor, fed in through colorArg2.
    uint32_t factor = 0xFFFFFFFFu;
    TBlend spriteDest = TBlend::InvSrcAlpha;
    bool withSprite = true;
    bool withText = true;
    // Adds a half-transparent box at (60, 40) - (90, 60), drawn after the sprite and before the
    // text.
    bool withExtra = false;
};

// The whole device state is reset first, so both devices start each frame from the same state,
// whatever the frame before left set. The draws then come in a fixed order: background, sprite,
// box, spans and line.
void DrawScene(TSoftwareDevice& device, const TScene& scene)
{
    TDeviceState& state = device.State();
    state = TDeviceState();
    state.viewport = {0, 0, kWidth, kHeight, 0.0f, 1.0f};
    state.cullMode = TCull::None;
    state.addressU = TAddress::Clamp;
    state.addressV = TAddress::Clamp;
    state.alphaBlendEnable = false;
    state.alphaTestEnable = false;
    device.SetTexture(scene.background, false);
    const std::vector<TScreenVertex> back = {
        Screen(-0.5f, -0.5f, 0xFFFFFFFFu, 0.0f, 0.0f),
        Screen(kWidth - 0.5f, -0.5f, 0xFFFFFFFFu, 0.71f, 0.0f),
        Screen(kWidth - 0.5f, kHeight - 0.5f, 0xFFFFFFFFu, 0.71f, 0.83f),
        Screen(-0.5f, kHeight - 0.5f, 0xFFFFFFFFu, 0.0f, 0.83f)};
    device.DrawPrimitive(TPrimitiveType::TriangleFan, back.data(), 4);

    state.alphaBlendEnable = true;
    state.srcBlend = TBlend::SrcAlpha;
    state.destBlend = TBlend::InvSrcAlpha;
    if (scene.withSprite) {
        state.destBlend = scene.spriteDest;
        state.textureFactor = scene.factor;
        state.colorArg2 = {TArgSource::TFactor, false};
        device.SetTexture(scene.sprite, true);
        // The corners are the centre plus (±14, ±14) turned by the angle, a 28 x 28 square; at
        // angle 0 the first corner is (x - 14, y - 14).
        const float c = std::cos(scene.angle) * 14.0f;
        const float s = std::sin(scene.angle) * 14.0f;
        const float x = scene.spriteX;
        const float y = scene.spriteY;
        const std::vector<TScreenVertex> quad = {Screen(x - c + s, y - s - c, 0xFFFF8040u, 0, 0),
                                                 Screen(x + c + s, y + s - c, 0xC0FFFFFFu, 1, 0),
                                                 Screen(x + c - s, y + s + c, 0xFF40FF80u, 1, 1),
                                                 Screen(x - c - s, y - s + c, 0xFFFFFFFFu, 0, 1)};
        device.DrawPrimitive(TPrimitiveType::TriangleFan, quad.data(), 4);
        // These values are set back after the sprite, so the draws that follow see the same state
        // whether or not the sprite was drawn.
        state.textureFactor = 0xFFFFFFFFu;
        state.colorArg2 = {TArgSource::Current, false};
        state.destBlend = TBlend::InvSrcAlpha;
    }
    device.SetTexture(nullptr, false);
    if (scene.withExtra) {
        const std::vector<TScreenVertex> box = {
            Screen(60, 40, 0x80FF0000u), Screen(90, 40, 0x80FF0000u), Screen(90, 60, 0x800000FFu),
            Screen(60, 60, 0x800000FFu)};
        device.DrawPrimitive(TPrimitiveType::TriangleFan, box.data(), 4);
    }
    if (scene.withText) {
        const TDeviceSpan spans[] = {{50, 4, 9, 0xFF102030u},  {50, 11, 13, 0x80FFFFFFu},
                                     {51, 4, 5, 0xFF102030u},  {51, 8, 9, 0xFF102030u},
                                     {52, 4, 80, 0x40FFFF00u}, {53, 70, 75, 0xFF000000u}};
        device.DrawSpans(spans, 6);
        const std::vector<TScreenVertex> line = {Screen(2.3f, 60.2f, 0xFF00FF00u),
                                                 Screen(93.7f, 44.6f, 0xFFFF00FFu)};
        device.DrawPrimitive(TPrimitiveType::LineList, line.data(), 2);
    }
}

// True only when the rect covers the whole 96 x 64 target.
bool IsWhole(const TRect& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == kWidth && rect.bottom == kHeight;
}

// The recorded device and the straight one, drawing the same frames.
class TFramePair
{
public:
    TFramePair() : recorded(kWidth, kHeight), straight(kWidth, kHeight) {}

    // Only the recorded side is bracketed by BeginFrame and EndFrame; the rect returned is what
    // EndFrame reports as redrawn.
    TRect Frame(const TScene& scene)
    {
        recorded.device.BeginFrame();
        DrawScene(recorded.device, scene);
        const TRect changed = recorded.device.EndFrame();
        DrawScene(straight.device, scene);
        return changed;
    }

    // The first pixel that differs, as text; empty when none does.
    std::string Difference() const
    {
        // Rows are scanned from the top, so the text names the first differing pixel in row order.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (recorded.target.At(x, y) != straight.target.At(x, y))
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
        return std::string();
    }

    TDeviceFixture recorded;
    TDeviceFixture straight;
};

struct TChange
{
    const char* name;
    // Changes the scene (and the textures) between the first frame and the second.
    void (*apply)(TScene& scene, std::optional<TSurface>& sprite);
    // True when the scene is left as it was, so the next frame must report an empty rect.
    bool changesNothing;
};

const TChange kChanges[] = {
    {"a sprite moved a fraction of a pixel",
     [](TScene& scene, std::optional<TSurface>&) { scene.spriteY += 0.2f; }, false},
    {"a sprite turned", [](TScene& scene, std::optional<TSurface>&) { scene.angle += 0.05f; },
     false},
    {"a texture's pixels changed in place",
     [](TScene&, std::optional<TSurface>& sprite) { sprite->At(3, 4) ^= 0x00FFFFFFu; }, false},
    {"a texture freed and another made at the same address",
     [](TScene&, std::optional<TSurface>& sprite) {
         // The sprite is re-emplaced in the same optional, so it occupies the storage of the freed
         // one but holds other pixels (seed 99).
         sprite.reset();
         sprite.emplace(Pattern(8, 8, 99, 0xFFFFFFFFu));
     },
     false},
    {"a state changed alone",
     [](TScene& scene, std::optional<TSurface>&) { scene.factor = 0xFF80C0FFu; }, false},
    {"a blend changed alone",
     [](TScene& scene, std::optional<TSurface>&) { scene.spriteDest = TBlend::One; }, false},
    {"a draw added", [](TScene& scene, std::optional<TSurface>&) { scene.withExtra = true; },
     false},
    {"a draw removed", [](TScene& scene, std::optional<TSurface>&) { scene.withSprite = false; },
     false},
    {"the last draws removed",
     [](TScene& scene, std::optional<TSurface>&) { scene.withText = false; }, false},
    {"nothing", [](TScene&, std::optional<TSurface>&) {}, true},
};

// For each change: the first frame is reported whole, the same frame again empty, and the changed
// frame neither empty nor whole unless changesNothing. A further frame must not be whole either,
// and the pixels must match after every frame.
TEST(TDrawRecorder, APartialRedrawGivesTheWholeRedrawsPixels)
{
    const TSurface background = Pattern(32, 32, 7, 0xFFFFFFFFu);
    for (const TChange& change : kChanges) {
        SCOPED_TRACE(change.name);
        std::optional<TSurface> sprite;
        sprite.emplace(Pattern(8, 8, 3, 0xFFFFFFFFu));
        TScene scene;
        scene.background = &background;
        scene.sprite = &*sprite;
        TFramePair pair;
        EXPECT_TRUE(IsWhole(pair.Frame(scene))) << "the first frame is drawn whole";
        ASSERT_EQ(pair.Difference(), "");
        EXPECT_TRUE(pair.Frame(scene).IsEmpty()) << "the same frame again draws nothing";
        ASSERT_EQ(pair.Difference(), "");

        change.apply(scene, sprite);
        // The pointer is taken again, since apply may have replaced the sprite.
        scene.sprite = &*sprite;
        const TRect changed = pair.Frame(scene);
        EXPECT_EQ(pair.Difference(), "");
        if (change.changesNothing) {
            EXPECT_TRUE(changed.IsEmpty());
        } else {
            EXPECT_FALSE(changed.IsEmpty());
            EXPECT_FALSE(IsWhole(changed)) << "only the part that changed is drawn";
        }
        // And back again.
        EXPECT_FALSE(IsWhole(pair.Frame(scene)));
        EXPECT_EQ(pair.Difference(), "");
    }
}

TEST(TDrawRecorder, ASpriteBobbingOverManyFramesStaysExact)
{
    const TSurface background = Pattern(32, 32, 11, 0xFFFFFFFFu);
    const TSurface sprite = Pattern(8, 8, 12, 0xFFFFFFFFu);
    TScene scene;
    scene.background = &background;
    scene.sprite = &sprite;
    TFramePair pair;
    for (int frame = 0; frame < 40; ++frame) {
        // The sprite moves by fractions of a pixel on both axes in each frame: about 0.61 to the
        // right and up to 6 up or down.
        scene.spriteY = 20.0f + 6.0f * std::sin(frame * 0.37f);
        scene.spriteX = 30.0f + frame * 0.61f;
        pair.Frame(scene);
        ASSERT_EQ(pair.Difference(), "") << "frame " << frame;
    }
}

TEST(TDrawRecorder, ADrawThatComesOrGoesRedrawsOnlyItsOwnPlace)
{
    // The extra box comes before the text and the line, which reach across the target:
    // the lists are matched from their ends as well, so those count as the same draws.
    const TSurface background = Pattern(32, 32, 7, 0xFFFFFFFFu);
    const TSurface sprite = Pattern(8, 8, 3, 0xFFFFFFFFu);
    TScene scene;
    scene.background = &background;
    scene.sprite = &sprite;
    TFramePair pair;
    pair.Frame(scene);
    for (const bool extra : {true, false}) {
        SCOPED_TRACE(extra ? "added" : "removed");
        scene.withExtra = extra;
        const TRect changed = pair.Frame(scene);
        EXPECT_EQ(pair.Difference(), "");
        // The box starts at (60, 40), so the redrawn rect may begin one pixel before it but must
        // not reach the text or the line.
        EXPECT_GE(changed.left, 59) << "the text and the line, left of the box, stay";
        EXPECT_GE(changed.top, 39);
        EXPECT_FALSE(changed.IsEmpty());
    }
}

// The cases the recorder cannot vouch for: the frame after them is drawn whole. Each
// starts after one frame of the scene drawn by both.
class TDrawRecorderFallback : public ::testing::Test
{
protected:
    // Draws one frame on both sides, so each test starts after a recorded frame.
    TDrawRecorderFallback()
    {
        sprite.emplace(Pattern(8, 8, 3, 0xFFFFFFFFu));
        scene.background = &background;
        scene.sprite = &*sprite;
        pair.Frame(scene);
    }

    // Begins a frame on the recorded side and draws the scene on both.
    void DrawBoth()
    {
        // The recorded frame is left open; each test ends it itself.
        recorded.BeginFrame();
        DrawScene(recorded, scene);
        DrawScene(pair.straight.device, scene);
    }

    // The next frame is drawn whole and comes out as the straight one.
    void ExpectWholeNext()
    {
        EXPECT_TRUE(IsWhole(pair.Frame(scene)));
        EXPECT_EQ(pair.Difference(), "");
    }

    const TSurface background = Pattern(32, 32, 7, 0xFFFFFFFFu);
    std::optional<TSurface> sprite;
    TScene scene;
    TFramePair pair;
    // Declared after pair, so it is initialised once pair exists.
    TSoftwareDevice& recorded = pair.recorded.device;
};

TEST_F(TDrawRecorderFallback, TheTargetWrittenBetweenFramesRedrawsTheNextWhole)
{
    // The target is written outside the recorder. The next frame is whole, and the one after it is
    // empty because nothing has changed.
    pair.recorded.target.Fill(TRect(10, 10, 20, 20), 0xFFFFFFFFu);
    ExpectWholeNext();
    EXPECT_TRUE(pair.Frame(scene).IsEmpty());
}

TEST_F(TDrawRecorderFallback, ADrawOutsideAFrameRedrawsTheNextWhole)
{
    // The aggregate fills the first two fields in order, so this scene swaps the background and
    // the sprite. It is drawn with no BeginFrame.
    DrawScene(recorded, TScene{&*sprite, &background});
    ExpectWholeNext();
}

TEST_F(TDrawRecorderFallback, AReadOfTheTargetMidFrameSeesTheDrawsSoFar)
{
    DrawBoth();
    // A flush mid-frame must leave the target as the straight drawing has left it, and the rest of
    // the frame is then reported whole.
    recorded.FlushFrame();
    EXPECT_EQ(pair.Difference(), "");
    // Drawn straight from here on.
    DrawScene(recorded, scene);
    DrawScene(pair.straight.device, scene);
    EXPECT_TRUE(IsWhole(recorded.EndFrame()));
    EXPECT_EQ(pair.Difference(), "");
    ExpectWholeNext();
}

TEST_F(TDrawRecorderFallback, ATextureChangedMidFrameIsDrawnAsItWasWhenItWasDrawn)
{
    DrawBoth();
    // The sprite's pixels change after it was drawn in the open frame. The straight side drew the
    // old pixels at once, so the recorded side must show those pixels for that draw.
    sprite->Fill(TRect(0, 0, 8, 8), 0xFF00FF00u);
    scene.spriteX += 20;
    DrawScene(recorded, scene);
    DrawScene(pair.straight.device, scene);
    EXPECT_TRUE(IsWhole(recorded.EndFrame()));
    EXPECT_EQ(pair.Difference(), "");
    ExpectWholeNext();
}

TEST_F(TDrawRecorderFallback, ATextureFreedMidFrameIsDrawnBeforeItGoes)
{
    DrawBoth();
    // Both devices unbind the texture before it is freed, inside the still open recorded frame.
    recorded.SetTexture(nullptr, false);
    pair.straight.device.SetTexture(nullptr, false);
    sprite.reset();
    EXPECT_TRUE(IsWhole(recorded.EndFrame()));
    EXPECT_EQ(pair.Difference(), "");
}

TEST_F(TDrawRecorderFallback, AForgottenFrameRedrawsTheNextWhole)
{
    // Called with no frame open, after the constructor's frame.
    recorded.ForgetFrame();
    ExpectWholeNext();
}

TEST_F(TDrawRecorderFallback, AnotherTargetMidFrameRedrawsTheNextWhole)
{
    DrawBoth();
    TSurface other(kWidth, kHeight);
    // Part of the frame goes to another surface, and then drawing returns to the recorded target.
    recorded.SetRenderTarget(&other);
    DrawScene(recorded, scene);
    recorded.SetRenderTarget(&pair.recorded.target);
    scene.spriteX += 3;
    DrawScene(recorded, scene);
    DrawScene(pair.straight.device, scene);
    EXPECT_TRUE(IsWhole(recorded.EndFrame()));
    EXPECT_EQ(pair.Difference(), "");
    ExpectWholeNext();
}

// A frame to be drawn whole anyway is drawn as it is recorded; a texture change or a read
// mid-frame then leaves it as a straight drawing leaves it, and the frame after it is
// drawn whole.
TEST_F(TDrawRecorderFallback, AFrameDrawnAsRecordedMatchesAStraightOne)
{
    scene.spriteDest = TBlend::One;
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "read mid-frame" : "texture changed mid-frame");
        // Forgetting the last frame makes this one whole from its start.
        recorded.ForgetFrame();
        DrawBoth();
        EXPECT_EQ(pair.Difference(), "");
        if (read)
            recorded.FlushFrame();
        else
            sprite->Fill(TRect(0, 0, 4, 8), 0xFF2040FFu);
        scene.spriteX += 9;
        DrawScene(recorded, scene);
        DrawScene(pair.straight.device, scene);
        EXPECT_TRUE(IsWhole(recorded.EndFrame()));
        EXPECT_EQ(pair.Difference(), "");
        ExpectWholeNext();
    }
}

TEST_F(TDrawRecorderFallback, TheTargetReadAsATextureIsDrawnStraight)
{
    // The recorded target is its own sprite texture. The straight side uses its own target, which
    // holds the same pixels after the constructor's frame.
    scene.sprite = &pair.recorded.target;
    recorded.BeginFrame();
    DrawScene(recorded, scene);
    EXPECT_TRUE(IsWhole(recorded.EndFrame()));
    scene.sprite = &pair.straight.target;
    DrawScene(pair.straight.device, scene);
    EXPECT_EQ(pair.Difference(), "");
}

} // namespace
