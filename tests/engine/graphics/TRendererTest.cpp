/*
 * Checks the process-wide renderer on a software display. It covers guarding of the 2D block, the
 * clip stack, FillRect against the viewport, frame-rate timing, when render targets are refused,
 * and option parsing. It also covers DrawState composition, BuildQuad's vertex packing, and the
 * seam that makes and ends the live renderer. Most tests build a TTestDisplay and read back either
 * back-buffer pixels or the device state that the renderer set. The tests share the
 * EngineStateTest fixture because TRenderer::Get names one renderer for the whole process, and a
 * test that leaves one alive would change what the next test sees.
 */
#include "engine/foundation/seams/TEngineSeams.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TBlendMode.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/install/GraphicsInstall.h"
#include "engine/platform/TTimeSource.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The renderer is process-wide.
using TRendererTest = EngineStateTest;

TEST_F(TRendererTest, TheTwoDimensionalStateIsGuarded)
{
    TTestDisplay display(8, 8);
    TLogCapture log;
    TRenderer& renderer = *display.renderer;

    // End2d with no open block only writes kEnd2dAloneLog; it does not fail, and the next Begin2d
    // still opens a block normally.
    renderer.End2d();
    EXPECT_TRUE(log.Has(TRenderer::kEnd2dAloneLog));
    ASSERT_TRUE(renderer.Begin2d());
    // Begin2d does not nest: a second call while a block is open returns false and logs
    // kBegin2dTwiceLog instead of counting a level.
    EXPECT_FALSE(renderer.Begin2d());
    EXPECT_TRUE(log.Has(TRenderer::kBegin2dTwiceLog));
    renderer.End2d(); // one End2d leaves it
    EXPECT_FALSE(renderer.IsIn2d());

    // Drawing outside 2D is logged and draws nothing.
    TLitVertex quad[4];
    TVec2 corners[4] = {TVec2(0, 0), TVec2(8, 0), TVec2(8, 8), TVec2(0, 8)};
    BuildQuad(TVec2(), quad, corners, TTexCoordRect(), TMat3(), 1.0f, TColor(1, 1, 1, 1));
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    // Both draw calls are rejected before touching the back buffer, each logging kOutside2dLog
    // with its own function name; pixel (4, 4) staying 0 shows the quad never reached the surface.
    renderer.DrawVertices(TPrimitiveType::TriangleFan, TVertexArray(quad, 4));
    renderer.DrawIndexedVertices(TPrimitiveType::TriangleList, indices, TVertexArray(quad, 4), 6);
    EXPECT_TRUE(log.Has(TString::Printf(TRenderer::kOutside2dLog, "DrawVertices").CStr()));
    EXPECT_TRUE(log.Has(TString::Printf(TRenderer::kOutside2dLog, "DrawIndexedVertices").CStr()));
    EXPECT_EQ(display.BackBuffer().At(4, 4), 0u);

    // A scope inside an open block leaves the block open.
    ASSERT_TRUE(renderer.Begin2d());
    {
        // A scope made while a block is already open does not begin one, so HasBegun is false and
        // its destructor must not end the outer block.
        TDraw2dScope inner;
        EXPECT_FALSE(inner.HasBegun());
    }
    EXPECT_TRUE(renderer.IsIn2d());
    renderer.End2d();
    {
        // With no block open, the scope begins one itself and ends it when it goes out of scope.
        TDraw2dScope outer;
        EXPECT_TRUE(outer.HasBegun());
        EXPECT_TRUE(renderer.IsIn2d());
    }
    EXPECT_FALSE(renderer.IsIn2d());
}

TEST_F(TRendererTest, TheBottomClipRectangleStays)
{
    // A bare TRenderer with no display is enough here, because the clip stack is plain state.
    TRenderer renderer;
    EXPECT_EQ(renderer.GetClipRect().right, 0); // empty stack: (0, 0, 0, 0)
    const TRect a(0, 0, 100, 100), b(10, 10, 50, 50), c(20, 20, 30, 30);
    struct Step
    {
        enum
        {
            Push,
            Set,
            Pop
        } action;
        TRect rect;
        TRect expected;
    };
    // Trace: Set on the empty stack adds a; pushing b then c gives a, b, c; Pop leaves b; Set
    // replaces b with c, giving a, c; the two Pops leave a, and then a again.
    const Step steps[] = {
        {Step::Set, a, a}, // an empty stack takes the rectangle
        {Step::Push, b, b}, {Step::Push, c, c},
        {Step::Pop, {}, b}, {Step::Set, c, c},  // replaces the last
        {Step::Pop, {}, a}, {Step::Pop, {}, a}, // the bottom one is never removed
    };
    for (const Step& step : steps) {
        if (step.action == Step::Push)
            renderer.PushClipRect(step.rect);
        else if (step.action == Step::Set)
            renderer.SetClipRect(step.rect);
        else
            renderer.PopClipRect();
        // Only the left and right edges are compared for each step.
        const TRect clip = renderer.GetClipRect();
        EXPECT_EQ(clip.left, step.expected.left);
        EXPECT_EQ(clip.right, step.expected.right);
    }
}

TEST_F(TRendererTest, FillRectIsRelativeToTheViewportAndCutToIt)
{
    // Outside a frame by a raw fill, inside one by an opaque quad: the same pixels.
    for (bool inFrame : {false, true}) {
        // The viewport (100, 50, 300, 250) is set on a 400 x 300 display. FillRect(0, 0, 500, 500)
        // is moved by the viewport's origin and cut to it, so exactly the 200 x 200 block from
        // (100, 50) turns green, both with and without a frame.
        TTestDisplay display(400, 300);
        TRenderer& renderer = *display.renderer;
        renderer.PushViewport(TRect(100, 50, 300, 250));
        if (inFrame) {
            ASSERT_TRUE(renderer.BeginDraw(false));
        }
        // TColor(0, 1, 0, 1) packs to 0xFF00FF00, which the loop below expects inside the
        // viewport.
        renderer.FillRect(TRect(0, 0, 500, 500), TColor(0, 1, 0, 1));
        if (inFrame)
            renderer.EndDraw(false);
        renderer.PopViewport();
        const TSurface& back = display.BackBuffer();
        for (int y = 0; y < 300; y += 1)
            for (int x = 0; x < 400; x += 1) {
                const bool inside = x >= 100 && x < 300 && y >= 50 && y < 250;
                ASSERT_EQ(back.At(x, y), inside ? 0xFF00FF00u : 0u)
                    << (inFrame ? "frame " : "blit ") << x << "," << y;
            }
    }
}

TEST_F(TRendererTest, FramesPerSecondComesEveryFifteenFrames)
{
    TTestDisplay display(4, 4);
    // The manual clock times the frames, so each Advance(20) puts exactly 20 ms between frames.
    TManualTimeSource clock(1000);
    TRenderer& renderer = *display.renderer;
    // No rate is published before the fifteenth frame, so GetFramesPerSecond reads 0 after each of
    // the first fourteen.
    for (int frame = 1; frame <= 14; ++frame) {
        clock.Advance(20);
        renderer.BeginDraw(false);
        renderer.EndDraw(false);
        EXPECT_EQ(renderer.GetFramesPerSecond(), 0.0f) << frame;
    }
    // The fifteenth frame is closed by EndDraw alone, with no BeginDraw before it, so the count
    // that triggers the rate is kept by EndDraw.
    clock.Advance(20);
    renderer.EndDraw(false);
    EXPECT_FLOAT_EQ(renderer.GetFramesPerSecond(), 50.0f); // 14 intervals of 20 ms
}

TEST_F(TRendererTest, RenderTargetsAreRefusedInFramesAndForSimpleTextures)
{
    TTestDisplay display(16, 16);
    TRenderer& renderer = *display.renderer;
    std::shared_ptr<TTexture> texture = TTexture::Create(8, 8, true);
    std::shared_ptr<TTexture> simple = TTexture::Create(8, 8, true);
    // The kSimple flag on the texture's data makes the renderer refuse it as a target, as the
    // checks below show.
    simple->GetData().SetFlags(TTextureData::kSimple);

    ASSERT_TRUE(renderer.BeginDraw(false));
    // A target is refused inside a frame, for a simple texture, and for a null texture; each
    // refusal returns false.
    EXPECT_FALSE(renderer.BeginRenderTarget(texture));
    renderer.EndDraw(false);
    EXPECT_FALSE(renderer.BeginRenderTarget(simple));
    EXPECT_FALSE(renderer.BeginRenderTarget(nullptr));

    ASSERT_TRUE(renderer.BeginRenderTarget(texture));
    // An active render target counts as drawing. While it is active, a second target is refused
    // until EndRenderTarget, which clears the drawing state.
    EXPECT_TRUE(renderer.IsDrawing());
    EXPECT_FALSE(renderer.BeginRenderTarget(texture)); // one at a time
    renderer.EndRenderTarget();
    EXPECT_FALSE(renderer.IsDrawing());

    // While broken the begin fails and leaves the viewport as it was.
    display.handler->GetSetup().MarkBroken();
    // With the setup marked broken, the begin fails before any viewport is pushed, so the
    // viewport's right edge stays at the display's width of 16; BeginDraw fails as well.
    EXPECT_FALSE(renderer.BeginRenderTarget(texture));
    EXPECT_FALSE(renderer.IsDrawing());
    EXPECT_EQ(renderer.GetViewport().right, 16);
    EXPECT_FALSE(renderer.BeginDraw(false));
}

TEST_F(TRendererTest, SimpleTexturesCountAsNone)
{
    TTestDisplay display(4, 4);
    std::shared_ptr<TTexture> simple = TTexture::Create(2, 2, true);
    simple->GetData().SetFlags(TTextureData::kSimple);
    // A simple texture is stored as none, both in the renderer and in the device's texture slot.
    display.renderer->SetTexture(simple);
    EXPECT_EQ(display.renderer->GetTexture(), nullptr);
    EXPECT_EQ(display.handler->GetDevice().GetTexture(), nullptr);
}

TEST_F(TRendererTest, OptionsAreOnAboveZero)
{
    // "new_render_blend" decides whether a screen blend mode sets COLORARG2.
    struct Case
    {
        const char* key;
        const char* value;
        bool setsArg2;
    };
    // A value counts as on when its leading number is above zero: "2" and "1x" are on, while "0",
    // "-1" and "" are off. Any other key does not touch the new_render_blend behaviour.
    const Case cases[] = {{"new_render_blend", "0", false}, {"new_render_blend", "-1", false},
                          {"new_render_blend", "2", true},  {"new_render_blend", "1x", true},
                          {"new_render_blend", "", false},  {"something_else", "5", false}};
    for (const Case& c : cases) {
        TTestDisplay display(4, 4);
        TDeviceState& state = display.handler->GetDevice().State();
        display.renderer->SetOption(c.key, c.value);
        // COLORARG2 is preset to TFactor, so if it reads Current afterwards, only SetBlendMode can
        // have changed it.
        state.colorArg2 = {TArgSource::TFactor, false};
        display.renderer->SetBlendMode(kBlendNormal);
        EXPECT_EQ(state.colorArg2.source == TArgSource::Current, c.setsArg2)
            << c.key << "=" << c.value;
    }
}

TEST_F(TRendererTest, DrawStateComposeCombinesChildAndParent)
{
    // The parent has translation (10, 20), alpha 0.5, scale 2 and is mirrored in X; the child has
    // offset (1, 0), alpha 0.5, scale 1, and is mirrored in both X and Y.
    DrawState parent(TVec2(10, 20), 0.5f, 2.0f, DrawState::kMirrorX | DrawState::kUseOrigin);
    parent.blendMode = kBlendAdditiveAlpha;
    DrawState child(TVec2(1, 0), 0.5f, 1.0f,
                    DrawState::kMirrorX | DrawState::kMirrorY | DrawState::kUseSourceRect);
    child.tint = TColor(1, 0, 0, 1);
    const DrawState inherited = DrawState::Compose(child, parent);
    // The child's offset (1, 0) is scaled by the parent and moved by its translation.
    const TVec2 at = TVec2(0, 0) * inherited.matrix;
    EXPECT_FLOAT_EQ(at.x, 12.0f);
    EXPECT_FLOAT_EQ(at.y, 20.0f);
    EXPECT_FLOAT_EQ(inherited.alpha, 0.25f);
    // Mirroring combines by exclusive or; 4 and 8 are the child's.
    EXPECT_EQ(inherited.flags, DrawState::kMirrorY | DrawState::kUseSourceRect);
    // The child has no blend mode of its own, so it takes the parent's. The tint is the child's
    // red, so green is 0.
    EXPECT_EQ(inherited.blendMode, kBlendAdditiveAlpha);
    EXPECT_EQ(inherited.tint.g, 0.0f);

    child.blendMode = kBlendOpaque;
    // Once the child has its own blend mode, that mode wins over the parent's.
    EXPECT_EQ(DrawState::Compose(child, parent).blendMode, kBlendOpaque);

    // The constructor: scale only when it is not 1, translation in row 2.
    const DrawState scaled(TVec2(3, 4), 1.0f, 2.0f, 0);
    // (1, 1) scaled by 2 gives (2, 2); adding (3, 4) gives (5, 6). The blend mode stays unset
    // until something sets or composes it.
    const TVec2 corner = TVec2(1, 1) * scaled.matrix;
    EXPECT_FLOAT_EQ(corner.x, 5.0f);
    EXPECT_FLOAT_EQ(corner.y, 6.0f);
    EXPECT_EQ(scaled.blendMode, std::nullopt);
}

TEST_F(TRendererTest, BuildQuadFillsFourVerticesOfAFan)
{
    struct Case
    {
        float alpha;
        TColor color;
        uint32_t diffuse;
    };
    // The diffuse colour is packed as alpha then red, green, blue: alpha is clamped to [0, 1] and
    // each value is multiplied by 255 and truncated. So 1.5 becomes 0xFF, -0.2 becomes 0x00, and
    // 0.5 becomes 127 (0x7F); colour channels of 1.05 and -0.1 clamp to 0xFF and 0x00.
    const Case cases[] = {
        {1.5f, TColor(1, 1, 1, 1), 0xFFFFFFFFu},
        {-0.2f, TColor(1, 1, 1, 1), 0x00FFFFFFu},
        {1.0f, TColor(0.5f, 0.5f, 0.5f, 1), 0xFF7F7F7Fu},   // truncated, not rounded
        {0.5f, TColor(1.05f, -0.1f, 0.0f, 1), 0x7FFF0000u}, // channels clamped first
    };
    for (const Case& c : cases) {
        TVec2 corners[4] = {TVec2(0, 0), TVec2(10, 0), TVec2(10, 10), TVec2(0, 10)};
        TLitVertex quad[4];
        // The first argument (100, 200) is added after the matrix is applied, as the positions
        // expected below show.
        BuildQuad(TVec2(100, 200), quad, corners, TTexCoordRect(), TMat3(), c.alpha, c.color);
        EXPECT_EQ(quad[0].diffuse, c.diffuse);
    }
    TVec2 corners[4] = {TVec2(0, 0), TVec2(10, 0), TVec2(10, 10), TVec2(0, 10)};
    TLitVertex quad[4];
    TMat3 matrix;
    matrix.Scale(2.0f, 3.0f);
    BuildQuad(TVec2(100, 200), quad, corners, TTexCoordRect{0.25f, 0.5f, 0.75f, 1.0f}, matrix, 1.0f,
              TColor(1, 1, 1, 1));
    // With a scale of (2, 3), corner (10, 10) becomes (20, 30), plus (100, 200) gives (120, 230).
    // Texture coordinates go to the corners in fan order: top-left, top-right, bottom-right,
    // bottom-left.
    const float expected[4][4] = {{100, 200, 0.25f, 0.5f},
                                  {120, 200, 0.75f, 0.5f},
                                  {120, 230, 0.75f, 1.0f},
                                  {100, 230, 0.25f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(quad[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(quad[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(quad[i].v, expected[i][3]);
        // Every vertex gets the same constant z of 0.1, reserved 0.5 and specular 0xFF000000,
        // whatever the inputs are.
        EXPECT_FLOAT_EQ(quad[i].z, 0.1f);
        EXPECT_FLOAT_EQ(quad[i].reserved, 0.5f);
        EXPECT_EQ(quad[i].specular, 0xFF000000u);
    }
    EXPECT_FLOAT_EQ(corners[2].x, 20.0f); // the corners come back transformed
    EXPECT_FLOAT_EQ(corners[2].y, 30.0f);
}

TEST_F(TRendererTest, TheSeamMakesTheRendererAndItsDisplay)
{
    {
        TLogCapture log;
        // Before InstallGraphics the seam has nothing to create a renderer with, so it returns
        // null and logs kNoRendererLog.
        EXPECT_EQ(TEngineSeams::CreateRenderer(), nullptr);
        EXPECT_TRUE(log.Has(TEngineSeams::kNoRendererLog));
    }
    InstallGraphics();
    // Installing alone creates no renderer; one appears only when the seam is asked for it.
    EXPECT_EQ(TRenderer::Get(), nullptr); // none before the seam makes one
    {
        std::unique_ptr<TRendererSeam> seam = TEngineSeams::CreateRenderer();
        ASSERT_NE(seam, nullptr);
        // The seam object and the live renderer are the same object.
        ASSERT_EQ(TRenderer::Get(), seam.get());
        EXPECT_EQ(seam->GetDisplay(), nullptr);
        TDisplaySeam* display = seam->CreateDisplay();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(seam->GetDisplay(), display);
        // Without a platform there is no window to open a display in.
        EXPECT_FALSE(display->SetDisplay(32, 16, false));
        EXPECT_FALSE(display->IsValid());
        // OpenBackBuffer gives the display a software back buffer of 32 x 16, which makes it valid
        // without any window.
        ASSERT_TRUE(TRenderer::Get()->GetDisplayHandler().OpenBackBuffer(32, 16));
        EXPECT_TRUE(display->IsValid());
        seam->PopClipRect();
        // Pushing the full 32 x 16 rectangle makes the clip cover the whole buffer before the
        // fill.
        seam->PushClipRect(0, 0, 32, 16);
        // The third and fourth arguments are edges, not sizes: (4, 2) turns red but (8, 2) stays
        // 0, so the right edge at 8 is exclusive.
        seam->FillRect(4, 2, 8, 3, 0xFFFF0000u);
        const TSurface* back = TRenderer::Get()->GetDisplayHandler().GetBackBuffer();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetWidth(), 32);
        EXPECT_EQ(back->At(4, 2), 0xFFFF0000u);
        EXPECT_EQ(back->At(8, 2), 0u);
    }
    // The renderer's end is the end of the process's renderer: Get makes none.
    EXPECT_EQ(TRenderer::Get(), nullptr);
}

TEST_F(TRendererTest, TheLiveRendererIsTheOneMadeLastWhileItLives)
{
    EXPECT_EQ(TRenderer::Get(), nullptr);
    // Each new TRenderer becomes the live one as it is constructed. Destroying one that is not
    // live leaves Get unchanged; destroying the live one leaves Get returning null.
    auto first = std::make_unique<TRenderer>();
    EXPECT_EQ(TRenderer::Get(), first.get());
    auto second = std::make_unique<TRenderer>();
    EXPECT_EQ(TRenderer::Get(), second.get());
    first.reset(); // not the live one: the live one stays
    EXPECT_EQ(TRenderer::Get(), second.get());
    second.reset();
    EXPECT_EQ(TRenderer::Get(), nullptr);
}

} // namespace
