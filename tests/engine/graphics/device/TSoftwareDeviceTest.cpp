/*
 * Tests the software rendering device through TDeviceFixture, which holds a device and the target
 * surface it draws into. Each test sets device state, draws, and then checks the target pixel by
 * pixel or through the fixture's Coverage map. RandomPattern, SetCopying and SetBlendOverPattern
 * prepare textures, targets and state shared by several tests. The last two tests draw the same
 * scene two ways on two fixtures given identical state: spans against line lists, and batched line
 * lists against one line per draw. Any byte that differs between the two fixtures fails the test.
 */
#include "DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The mt19937 is seeded with the argument, so the same seed gives the same pattern in every run
// and in both fixtures of a comparison test.
TSurface RandomPattern(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    TSurface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.At(x, y) = static_cast<uint32_t>(random()) | 0xFF000000u;
    return surface;
}

// Opaque copying: no blending, no alpha test, texture times white.
void SetCopying(TSoftwareDevice& device)
{
    // With blending and the alpha test off, the stage result is written as it is, even when its
    // alpha is 0. Clamp addressing stops samples at an edge from picking up texels from the
    // opposite side, as Wrap does in WrapAddressingRepeatsTheTexture.
    device.State().alphaBlendEnable = false;
    device.State().alphaTestEnable = false;
    device.State().addressU = TAddress::Clamp;
    device.State().addressV = TAddress::Clamp;
}

// A 64 x 32 target of a random pattern, a viewport inside it, the blend factors, and
// optionally an alpha test that keeps alpha above 0x80.
void SetBlendOverPattern(TDeviceFixture& fixture, TBlend src, TBlend dest, bool test)
{
    // Seed 5 gives both fixtures of a comparison the same destination bytes, so any difference
    // comes from the draw path alone.
    fixture.target = RandomPattern(64, 32, 5);
    TDeviceState& state = fixture.device.State();
    // The viewport starts at x 2, y 1 and is 58 by 29, leaving a border of target pixels that
    // every comparison also checks for stray writes.
    state.viewport = {2, 1, 58, 29, 0.0f, 1.0f};
    state.srcBlend = src;
    state.destBlend = dest;
    state.alphaTestEnable = test;
    // Greater than 0x80 only applies when test is true; the function and reference are set either
    // way.
    state.alphaFunc = TCompare::Greater;
    state.alphaRef = 0x80;
}

// Each pixel centre must land on a texel centre for point and linear filtering alike. The 16 x 8
// texture therefore lands on pixels 3..18 by 2..9, and everything outside keeps the target's
// starting value of 0.
TEST(TSoftwareDevice, AQuadOnTexelCentresCopiesItsTextureExactly)
{
    const TSurface texture = RandomPattern(16, 8, 1);
    // Linear filtering exactly at texel centres gives the neighbours weight 0, so it must give the
    // same bytes as point filtering.
    for (TFilter filter : {TFilter::Point, TFilter::Linear}) {
        TDeviceFixture fixture(24, 12);
        SetCopying(fixture.device);
        fixture.device.State().magFilter = filter;
        fixture.device.State().minFilter = filter;
        // The true flag makes the texture's own alpha be read (see
        // TextureAlphaFlagAndMissingTexture).
        fixture.device.SetTexture(&texture, true);
        // Pixel i spans [i - 0.5, i + 0.5): the image's corners go half a pixel up-left.
        fixture.DrawScreen(TPrimitiveType::TriangleFan,
                           ScreenQuad(3 - 0.5f, 2 - 0.5f, 19 - 0.5f, 10 - 0.5f, 0xFFFFFFFFu));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 24; ++x) {
                // The bounds come from the quad: 3 + 16 = 19 columns and 2 + 8 = 10 rows, both
                // exclusive.
                const bool inside = x >= 3 && x < 19 && y >= 2 && y < 10;
                ASSERT_EQ(fixture.target.At(x, y), inside ? texture.At(x - 3, y - 2) : 0u)
                    << "filter " << int(filter) << " at " << x << "," << y;
            }
    }
}

// The 2D projection the display handler derives, for a viewport of width x height and
// texel offset t: x maps to viewport.left + x + t.
TMat4 Projection(float width, float height, float t)
{
    // The bounds are shifted by -t, then x in [l, r] is mapped linearly onto [-1, 1] and y in
    // [top, b] onto [1, -1]. For width 8 and t -0.5: l = 0.5, r = 8.5, At(0, 0) = 0.25 and At(3,
    // 0) = 9 / -8 = -1.125. So x = 0 maps to -1.125, a quarter of a pixel-width left of -1, which
    // is half a pixel left of the viewport's left edge.
    const float l = -t, r = width - t, top = -t, b = height - t;
    TMat4 m;
    m.At(0, 0) = 2.0f / (r - l);
    m.At(1, 1) = 2.0f / (top - b);
    m.At(3, 0) = (l + r) / (l - r);
    m.At(3, 1) = (top + b) / (b - top);
    return m;
}

TEST(TSoftwareDevice, LitVerticesGoThroughTheTransformsIntoTheViewport)
{
    TDeviceFixture fixture(12, 10);
    TDeviceState& state = fixture.device.State();
    state.viewport = {2, 3, 8, 6, 0.0f, 1.0f};
    state.projection = Projection(8, 6, -0.5f);
    // Translation sits in row 3, so a point is a row vector on the left of the matrix.
    state.world.At(3, 0) = 1.0f; // world moves x by 1, view scales by 2
    state.view.At(0, 0) = 2.0f;
    state.view.At(1, 1) = 2.0f;
    // The lambda is called on the spot, so the finished vector can be const.
    const std::vector<TLitVertex> quad = [] {
        std::vector<TLitVertex> v(4);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            v[i].x = corners[i][0];
            v[i].y = corners[i][1];
            v[i].diffuse = 0x01010101u;
        }
        return v;
    }();
    // Unlike the screen vertices of DrawScreen, these vertices must pass through world, view and
    // projection to land where the expected map shows.
    fixture.device.DrawPrimitive(TPrimitiveType::TriangleFan, quad.data(), 4);
    // (0, 0)-(1, 1) -> world (1, 0)-(2, 1) -> view (2, 0)-(4, 2) -> pixels 4..5 x 3..4.
    EXPECT_EQ(fixture.Coverage(), "............\n"
                                  "............\n"
                                  "............\n"
                                  "....11......\n"
                                  "....11......\n"
                                  "............\n"
                                  "............\n"
                                  "............\n"
                                  "............\n"
                                  "............\n");
}

// A case's drawn rectangle is left, top, right, bottom with the right and bottom exclusive. For
// example, viewport (-4, -4) of 6 by 6 spans -4..1 and is cut by the 8 x 6 target to TRect(0, 0,
// 2, 2). Viewport (5, 5) of 9 by 9 becomes TRect(5, 5, 8, 6).
TEST(TSoftwareDevice, EverythingIsCutToTheViewport)
{
    struct Case
    {
        TViewport viewport;
        TRect drawn;
    };
    const Case cases[] = {
        {{2, 1, 3, 2, 0, 1}, TRect(2, 1, 5, 3)},
        {{-4, -4, 6, 6, 0, 1}, TRect(0, 0, 2, 2)},
        {{5, 5, 9, 9, 0, 1}, TRect(5, 5, 8, 6)},
        {{3, 2, 0, 4, 0, 1}, TRect()}, // empty: nothing at all
        {{3, 2, 2, 0, 0, 1}, TRect()},
    };
    for (const Case& c : cases) {
        TDeviceFixture fixture(8, 6);
        fixture.device.State().viewport = c.viewport;
        // The quad covers far more than the target, so what it leaves behind is exactly the clip
        // rectangle. The line along row 5 and the points at both corners must then add nothing
        // outside it.
        fixture.DrawScreen(TPrimitiveType::TriangleFan, ScreenQuad(-10, -10, 20, 20));
        fixture.DrawScreen(TPrimitiveType::LineList, {Screen(-10, 5), Screen(20, 5)});
        fixture.DrawScreen(TPrimitiveType::PointList, {Screen(0, 0), Screen(7, 5)});
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(fixture.target.At(x, y) != 0, c.drawn.Contains(x, y))
                    << c.viewport.x << "," << c.viewport.y << " " << c.viewport.width << "x"
                    << c.viewport.height << " at " << x << "," << y;
    }
}

// The four corners and the centre (4, 3) are fanned into four triangles: top (0, 1, 4), right (1,
// 2, 4), bottom (2, 3, 4) and left (3, 0, 4).
TEST(TSoftwareDevice, IndexedPrimitivesMatchTheirVerticesAndSkipBadIndices)
{
    const std::vector<TScreenVertex> vertices = {Screen(0, 0), Screen(8, 0), Screen(8, 6),
                                                 Screen(0, 6), Screen(4, 3)};
    const std::vector<uint16_t> indices = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    TDeviceFixture indexed(8, 6);
    indexed.device.DrawIndexedPrimitive(TPrimitiveType::TriangleList, vertices.data(), 5,
                                        indices.data(), 12);
    std::vector<TScreenVertex> expanded;
    // Expanding the indices by hand gives the reference list the indexed draw must match pixel for
    // pixel.
    for (uint16_t index : indices)
        expanded.push_back(vertices[index]);
    TDeviceFixture plain(8, 6);
    plain.DrawScreen(TPrimitiveType::TriangleList, expanded);
    EXPECT_EQ(indexed.Coverage(), plain.Coverage());

    // An index past the vertices drops its triangle only.
    const std::vector<uint16_t> bad = {0, 1, 4, 1, 2, 5, 2, 3, 4, 3, 0, 60000};
    TDeviceFixture skipped(8, 6);
    skipped.device.DrawIndexedPrimitive(TPrimitiveType::TriangleList, vertices.data(), 5,
                                        bad.data(), 12);
    // The pixels probed are one inside each triangle: (4, 1) top, (7, 3) right, (4, 5) bottom and
    // (0, 3) left.
    EXPECT_NE(skipped.target.At(4, 1), 0u); // top triangle
    EXPECT_EQ(skipped.target.At(7, 3), 0u); // right triangle dropped
    EXPECT_NE(skipped.target.At(4, 5), 0u); // bottom triangle
    EXPECT_EQ(skipped.target.At(0, 3), 0u); // left triangle dropped
}

// The texel has alpha 0. Read without its alpha flag, its alpha counts as 255, and 255 times the
// diffuse 0x80 gives 0x80. Read with the flag, 0 times 0x80 gives 0. With no texture bound, white
// times the diffuse leaves the diffuse.
TEST(TSoftwareDevice, TextureAlphaFlagAndMissingTexture)
{
    TSurface texture(1, 1);
    texture.At(0, 0) = 0x00102030u;
    struct Case
    {
        const TSurface* texture;
        bool hasAlpha;
        uint32_t result;
    };
    // Colour and alpha are texture x diffuse (diffuse 0x80FFFFFF).
    const Case cases[] = {
        {&texture, false, 0x80102030u}, // read as alpha 255
        {&texture, true, 0x00102030u},
        {nullptr, true, 0x80FFFFFFu}, // no texture reads opaque white
    };
    for (const Case& c : cases) {
        TDeviceFixture fixture(2, 2);
        SetCopying(fixture.device);
        fixture.device.SetTexture(c.texture, c.hasAlpha);
        // The quad from -1 to 3 covers the whole 2 x 2 target, and (1, 1) lies well inside it.
        fixture.DrawScreen(TPrimitiveType::TriangleFan, ScreenQuad(-1, -1, 3, 3, 0x80FFFFFFu));
        EXPECT_EQ(fixture.target.At(1, 1), c.result);
    }
}

// Giving u = 2 to vertices 1 and 2 stretches two copies of the four texels over 8 pixels. Pixel
// 5's centre reads texel coordinate 5.5, which wraps to 1.5, is point-sampled to texel 1 and gives
// value 2 = 5 % 4 + 1.
TEST(TSoftwareDevice, WrapAddressingRepeatsTheTexture)
{
    TSurface texture(4, 1);
    for (int x = 0; x < 4; ++x)
        texture.At(x, 0) = 0xFF000000u | static_cast<uint32_t>(x + 1);
    TDeviceFixture fixture(8, 1);
    SetCopying(fixture.device);
    fixture.device.State().addressU = TAddress::Wrap;
    fixture.device.State().magFilter = TFilter::Point;
    fixture.device.SetTexture(&texture, true);
    std::vector<TScreenVertex> quad = ScreenQuad(-0.5f, -0.5f, 7.5f, 0.5f, 0xFFFFFFFFu);
    quad[1].u = quad[2].u = 2.0f;
    fixture.DrawScreen(TPrimitiveType::TriangleFan, quad);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(fixture.target.At(x, 0), 0xFF000000u | static_cast<uint32_t>(x % 4 + 1)) << x;
}

// At stage 0, Current reads as the diffuse colour in these results. In the last case, a disabled
// colour operation passes the diffuse through whole, alpha included, even though the alpha
// operation selects the texture.
TEST(TSoftwareDevice, StageZeroArgumentsAndOperations)
{
    TSurface texture(1, 1);
    texture.At(0, 0) = 0x80402010u;
    const uint32_t diffuse = 0x40FF8000u;
    struct Case
    {
        TTextureOp colorOp;
        TStageArg colorArg1, colorArg2;
        TTextureOp alphaOp;
        TStageArg alphaArg1;
        uint32_t result;
    };
    // The second field replicates the argument's alpha into all channels. In the texA case, for
    // example, 0x80 becomes grey 0x808080.
    const TStageArg tex{TArgSource::Texture, false}, texA{TArgSource::Texture, true},
        dif{TArgSource::Diffuse, false}, difA{TArgSource::Diffuse, true},
        cur{TArgSource::Current, false}, fac{TArgSource::TFactor, false};
    const Case cases[] = {
        // T x D in colour and alpha: 0x40 * 0x80, 0x40 * 0xFF, 0x20 * 0x80, 0x10 * 0.
        {TTextureOp::Modulate, tex, cur, TTextureOp::Modulate, tex, 0x20401000u},
        // Alpha replicated grey, alpha from the factor (white): 0x80 * 0x40 = 0x20.
        {TTextureOp::Modulate, texA, difA, TTextureOp::SelectArg1, fac, 0xFF202020u},
        {TTextureOp::SelectArg1, difA, tex, TTextureOp::SelectArg1, fac, 0xFF404040u},
        {TTextureOp::SelectArg2, fac, tex, TTextureOp::SelectArg1, tex, 0x80402010u},
        {TTextureOp::SelectArg1, fac, tex, TTextureOp::SelectArg1, dif, 0x40FFFFFFu},
        {TTextureOp::Disable, tex, tex, TTextureOp::SelectArg1, tex, diffuse},
    };
    for (const Case& c : cases) {
        TDeviceFixture fixture(1, 1);
        SetCopying(fixture.device);
        TDeviceState& state = fixture.device.State();
        state.colorOp = c.colorOp;
        state.colorArg1 = c.colorArg1;
        state.colorArg2 = c.colorArg2;
        state.alphaOp = c.alphaOp;
        state.alphaArg1 = c.alphaArg1;
        // Every case takes Current as the second alpha argument, so only the Modulate alpha case
        // uses it: texture alpha 0x80 times diffuse alpha 0x40 gives 0x20.
        state.alphaArg2 = cur;
        fixture.device.SetTexture(&texture, true);
        // A single point at (0, 0) covers the only pixel of the 1 x 1 target.
        fixture.DrawScreen(TPrimitiveType::PointList, {Screen(0, 0, diffuse)});
        EXPECT_EQ(fixture.target.At(0, 0), c.result) << std::hex << c.result;
    }
}

// Spans draw what line lists of their ends draw, whatever the blend, alpha test, stage-0
// form and bound texture: text goes to the screen as spans.
TEST(TSoftwareDevice, SpansDrawWhatLineListsOfTheirEndsDraw)
{
    // The 400 spans have rows -4..35 and starts -10..79, which reach past the 64 x 32 target and
    // its viewport on every side. One span in ten may be up to 99 pixels long. x1 can equal x0,
    // giving a line whose two ends are the same point.
    std::mt19937 random(7);
    std::vector<TDeviceSpan> spans;
    std::vector<TScreenVertex> lines;
    for (int i = 0; i < 400; ++i) {
        TDeviceSpan span{};
        span.row = static_cast<int>(random() % 40) - 4;
        span.x0 = static_cast<int>(random() % 90) - 10;
        span.x1 = span.x0 + static_cast<int>(random() % (i % 10 == 0 ? 100 : 4));
        span.colour = static_cast<uint32_t>(random());
        // Runs along a row: the next span often starts where this one ends, or a pixel
        // after it (runs bridge such gaps where clear pixels leave the target as it is).
        if (i > 0 && random() % 2 == 0) {
            span.row = spans.back().row;
            // random() % 4 / 2 gives 0, 0, 1 or 1, so a chained span starts at the previous end or
            // one pixel after it, and is 1..3 long.
            span.x0 = spans.back().x1 + static_cast<int>(random() % 4) / 2;
            span.x1 = span.x0 + 1 + static_cast<int>(random() % 3);
        }
        spans.push_back(span);
        // The line for each span runs from (x0, row) to (x1, row), with the span's colour at both
        // ends.
        lines.push_back(Screen(float(span.x0), float(span.row), span.colour));
        lines.push_back(Screen(float(span.x1), float(span.row), span.colour));
    }
    const TSurface texture = RandomPattern(4, 4, 3);
    const TStageArg fac{TArgSource::TFactor, false}, cur{TArgSource::Current, false};
    struct TCase
    {
        const char* what;
        TBlend src, dest;
        bool test;
        bool textured;
        bool general;
    };
    const TCase cases[] = {
        {"normal blending", TBlend::SrcAlpha, TBlend::InvSrcAlpha, false, false, false},
        {"additive", TBlend::SrcAlpha, TBlend::One, false, false, false},
        {"multiplied", TBlend::Zero, TBlend::SrcColor, false, false, false},
        {"with an alpha test", TBlend::SrcAlpha, TBlend::InvSrcAlpha, true, false, false},
        {"over a texture", TBlend::SrcAlpha, TBlend::InvSrcAlpha, false, true, false},
        {"a general stage", TBlend::SrcAlpha, TBlend::InvSrcAlpha, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TDeviceFixture byLines(64, 32);
        TDeviceFixture bySpans(64, 32);
        // Both fixtures receive the same state, so the only difference between them is how the
        // geometry reaches the target.
        for (TDeviceFixture* fixture : {&byLines, &bySpans}) {
            SetBlendOverPattern(*fixture, c.src, c.dest, c.test);
            TDeviceState& state = fixture->device.State();
            if (c.textured)
                fixture->device.SetTexture(&texture, true);
            // This replaces the default stage 0 with colour taken from Current and alpha from the
            // texture factor, so a non-default stage form is checked as well.
            if (c.general) {
                state.colorOp = TTextureOp::SelectArg2;
                state.colorArg1 = fac;
                state.colorArg2 = cur;
                state.alphaOp = TTextureOp::SelectArg1;
                state.alphaArg1 = fac;
            }
        }
        byLines.DrawScreen(TPrimitiveType::LineList, lines);
        bySpans.device.DrawSpans(spans.data(), static_cast<int>(spans.size()));
        // The loop covers the whole target, not just the viewport, so a span clipped wrongly shows
        // up in the border.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(bySpans.target.At(x, y), byLines.target.At(x, y)) << x << "," << y;
    }
}

TEST(TSoftwareDevice, LineListsDrawWhatEachOfTheirLinesDrawsAlone)
{
    // Lines along one row in one colour go to the span kernels by the batch; every other
    // line (slanted, upright, shaded, a point, off the viewport) goes through between them.
    std::mt19937 random(11);
    // This returns eighths of a pixel from -5 up to range - 5 - 1/8. For example, coordinate(80)
    // falls between -5 and 74.875, so ends can fall off the viewport and between pixel centres.
    const auto coordinate = [&](int range) {
        return static_cast<float>(static_cast<int>(random() % (range * 8)) - 40) / 8.0f;
    };
    std::vector<TScreenVertex> lines;
    for (int i = 0; i < 600; ++i) {
        const uint32_t colour = static_cast<uint32_t>(random());
        const float x0 = coordinate(80);
        const float y0 = coordinate(40);
        // Kinds 0 and 3 end where they start. Kinds 1 and 2 change y, kind 4 gets a second colour
        // at its far end, and kinds 5..7 stay on their row in one colour.
        const int kind = static_cast<int>(random() % 8);
        float x1 = kind == 0 ? x0 : x0 + coordinate(12);
        float y1 = kind == 1 ? y0 + coordinate(12) : kind == 2 ? coordinate(40) : y0;
        if (kind == 3) { // a point
            x1 = x0;
            y1 = y0;
        }
        const uint32_t other = kind == 4 ? static_cast<uint32_t>(random()) : colour;
        lines.push_back(Screen(x0, y0, colour));
        lines.push_back(Screen(x1, y1, other));
    }
    struct TCase
    {
        const char* what;
        TBlend src, dest;
        bool test;
        TShade shade;
    };
    const TCase cases[] = {
        {"normal blending", TBlend::SrcAlpha, TBlend::InvSrcAlpha, false, TShade::Gouraud},
        {"additive", TBlend::SrcAlpha, TBlend::One, false, TShade::Gouraud},
        {"multiplied", TBlend::Zero, TBlend::SrcColor, false, TShade::Gouraud},
        {"with an alpha test", TBlend::SrcAlpha, TBlend::InvSrcAlpha, true, TShade::Gouraud},
        {"flat shading", TBlend::SrcAlpha, TBlend::InvSrcAlpha, false, TShade::Flat},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TDeviceFixture asList(64, 32);
        TDeviceFixture oneByOne(64, 32);
        for (TDeviceFixture* fixture : {&asList, &oneByOne}) {
            SetBlendOverPattern(*fixture, c.src, c.dest, c.test);
            // Flat shading matters only for the kind 4 lines, whose two ends differ in colour.
            fixture->device.State().shadeMode = c.shade;
        }
        asList.DrawScreen(TPrimitiveType::LineList, lines);
        // A strip of two vertices is one line drawn on its own.
        for (size_t i = 0; i + 1 < lines.size(); i += 2)
            oneByOne.DrawScreen(TPrimitiveType::LineStrip, {lines[i], lines[i + 1]});
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(asList.target.At(x, y), oneByOne.target.At(x, y)) << x << "," << y;
    }
}

} // namespace
