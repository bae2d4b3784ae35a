/*
 * Tests the texel sampler bound to a surface, with coordinates in fixed point where kOne is one
 * texel. It covers point lookup with clamp and wrap addressing, and linear filtering weighed per
 * channel with worked results. It checks that unit-step spans on texel centres are returned as
 * pointers into the surface itself. Random and structured spans are then matched pixel by pixel
 * against SampleOne, including after the kernel build is switched with UseKernels.
 */
#include "engine/graphics/device/TTexelSampler.h"

#include "engine/graphics/device/TSurface.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

constexpr int64_t kOne = TTexelSampler::kOne;

// The conversion truncates toward zero, so Fixed(-0.01) is a small negative value and lands in
// texel -1 once the sampler floors it.
int64_t Fixed(double texels)
{
    return static_cast<int64_t>(texels * kOne);
}

// 4 x 2 texels numbered 0x01..0x08 in every channel (row 1 adds 4).
TSurface Numbered()
{
    TSurface surface(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            surface.At(x, y) = 0x01010101u * static_cast<uint32_t>(1 + x + 4 * y);
    return surface;
}

uint32_t SampleOne(const TTexelSampler& sampler, TFilter filter, TAddress address, double s,
                   double t)
{
    uint32_t out = 0;
    // With zero steps and a count of 1, Sample may return either out or a pointer into the
    // surface, so the helper reads the value through the returned pointer.
    return *sampler.Sample(filter, address, address, Fixed(s), Fixed(t), 0, 0, 1, &out);
}

TEST(TTexelSampler, PointTakesTheTexelHoldingTheCoordinate)
{
    const TSurface surface = Numbered();
    TTexelSampler sampler;
    sampler.Bind(&surface, true);
    struct Case
    {
        double s, t;
        TAddress address;
        uint32_t texel;
    };
    // The surface holds 1..8, with row 1 adding 4. Point sampling floors, so (-0.5, 0.5) under
    // Wrap is texel x = -1, which wraps to 3 and gives 4. (6.2, -0.2) is x = 6 mod 4 = 2 and y =
    // -1 mod 2 = 1, giving 3 + 4 = 7. Under Clamp, (9, 7) pins to (3, 1) and gives 8.
    const Case cases[] = {
        {0.0, 0.0, TAddress::Clamp, 1},   {0.99, 0.99, TAddress::Clamp, 1},
        {1.0, 0.5, TAddress::Clamp, 2},   {3.5, 1.5, TAddress::Clamp, 8},
        {-0.01, 0.5, TAddress::Clamp, 1}, {9.0, 7.0, TAddress::Clamp, 8},
        {4.5, 0.5, TAddress::Wrap, 1},    {-0.5, 0.5, TAddress::Wrap, 4},
        {-4.5, 2.5, TAddress::Wrap, 4},   {6.2, -0.2, TAddress::Wrap, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleOne(sampler, TFilter::Point, c.address, c.s, c.t), 0x01010101u * c.texel)
            << c.s << "," << c.t;
}

TEST(TTexelSampler, LinearWeighsChannelsOnTheirOwn)
{
    TSurface surface(2, 2);
    surface.At(0, 0) = 0x00FF0000u;
    surface.At(1, 0) = 0xFF00FF00u;
    surface.At(0, 1) = 0xFF00FF00u;
    surface.At(1, 1) = 0x00FF00FFu;
    TTexelSampler sampler;
    sampler.Bind(&surface, true);
    struct Case
    {
        double s, t;
        uint32_t result;
    };
    // Texel centres sit at .5 and weights are in 128ths with 64 added to round. In the middle case
    // the left column blends to 0x80808000 and the right to 0x80808080. Across gives blue (0 * 64
    // + 128 * 64 + 64) >> 7 = 64.
    const Case cases[] = {
        {0.5, 0.5, 0x00FF0000u}, // texel centres read exactly
        {1.5, 1.5, 0x00FF00FFu},
        {1.0, 0.5, 0x80808000u},  // half way across: (255 * 64 + 64) >> 7 = 128
        {0.75, 0.5, 0x40BF4000u}, // a quarter across: 64 and 191
        {1.0, 1.0, 0x80808040u},  // the middle of all four: down first (128), then across
        {-3.0, 0.5, 0x00FF0000u}, // clamped to the edge texel
        {0.5, 9.0, 0xFF00FF00u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SampleOne(sampler, TFilter::Linear, TAddress::Clamp, c.s, c.t), c.result)
            << std::hex << c.s << "," << c.t;
}

TEST(TTexelSampler, OneToOneSpansReadTheSurfaceInPlace)
{
    const TSurface surface = Numbered();
    TTexelSampler sampler;
    sampler.Bind(&surface, false);
    // With false passed to Bind, the test expects TexelOr to be 0xFF000000.
    EXPECT_EQ(sampler.TexelOr(), 0xFF000000u);
    uint32_t out[4] = {};
    for (TFilter filter : {TFilter::Point, TFilter::Linear}) {
        // s = 1.5 and t = 1.5 are texel centres and the step is exactly one texel. Both filters
        // are therefore expected to hand back row 1 from column 1 unchanged rather than fill out.
        const uint32_t* texels = sampler.Sample(filter, TAddress::Clamp, TAddress::Clamp,
                                                Fixed(1.5), Fixed(1.5), kOne, 0, 3, out);
        EXPECT_EQ(texels, surface.Row(1) + 1);
    }
    // Off the texel centres linear filtering weighs; past the edge it clamps.
    EXPECT_EQ(sampler.Sample(TFilter::Linear, TAddress::Clamp, TAddress::Clamp, Fixed(1.25),
                             Fixed(0.5), kOne, 0, 3, out),
              out);
    // Point sampling three texels from 2.5 would reach column 4 of a 4-wide surface, so the
    // clamped result is written into out. out[0] is texel 2 on row 0, value 3, and out[2] is
    // clamped to texel 3, value 4.
    EXPECT_EQ(sampler.Sample(TFilter::Point, TAddress::Clamp, TAddress::Clamp, Fixed(2.5),
                             Fixed(0.5), kOne, 0, 3, out),
              out);
    EXPECT_EQ(out[0], 0x03030303u);
    EXPECT_EQ(out[2], 0x04040404u);
}

TEST(TTexelSampler, EverySpanPathGivesThePerPixelBytes)
{
    std::mt19937 random(11);
    TSurface surface(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            surface.At(x, y) = static_cast<uint32_t>(random());
    TTexelSampler sampler;
    sampler.Bind(&surface, true);
    const auto fixed = [&](double low, double high) {
        return static_cast<int64_t>(std::uniform_real_distribution<double>(low, high)(random) *
                                    kOne);
    };
    // Rounds cycle through five kinds of span. Round mod 5 = 0 steps one texel a pixel, 1 is
    // scaled, 2 is mirrored, and 3 and 4 step on both axes. Point filtering is used every 7th
    // round and Wrap every 3rd, so the combinations drift across rounds.
    for (int round = 0; round < 3000; ++round) {
        // Spans along rows (one texel a pixel, scaled, mirrored) and across the texture
        // (rotated), inside it and over its edges.
        int64_t ds = 0, dt = 0;
        switch (round % 5) {
        case 0:
            ds = kOne;
            break;
        case 1:
            ds = fixed(0.3, 2.5);
            break;
        case 2:
            ds = -fixed(0.3, 2.5);
            break;
        default:
            ds = fixed(-1.5, 1.5);
            dt = fixed(-1.5, 1.5);
            break;
        }
        // Starts range from -3 to 40 and -3 to 26 on a 37 x 23 surface, so many spans begin or end
        // outside it.
        const int64_t s = fixed(-3, 40), t = fixed(-3, 26);
        const int count = 1 + static_cast<int>(random() % 64);
        const TFilter filter = round % 7 == 0 ? TFilter::Point : TFilter::Linear;
        const TAddress address = round % 3 == 0 ? TAddress::Wrap : TAddress::Clamp;
        uint32_t out[128];
        const uint32_t* texels = sampler.Sample(filter, address, address, s, t, ds, dt, count, out);
        // Each pixel is compared with a lone sample at s + i * ds, so a span path that builds up
        // its position by stepping must agree exactly with the direct product.
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(texels[i],
                      sampler.SampleOne(filter, address, address, s + i * ds, t + i * dt))
                << "round " << round << " pixel " << i;
    }
}

TEST(TTexelSampler, TheRowsOfAScaledQuadGiveThePerPixelBytes)
{
    // Rows that step across alike (a scaled quad's) share their columns and weights; rows
    // of other quads, other starts within a column, other lengths and another build of the
    // kernels between them must not take the wrong ones.
    std::mt19937 random(23);
    TSurface surface(300, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 300; ++x)
            surface.At(x, y) = static_cast<uint32_t>(random());
    TTexelSampler sampler;
    sampler.Bind(&surface, true);
    // Baseline is always tested, and the AVX2 build only when Avx2 returns one.
    std::vector<const TSpanKernels*> builds = {&TSpanKernels::Baseline()};
    if (const TSpanKernels* avx2 = TSpanKernels::Avx2())
        builds.push_back(avx2);
    struct Quad
    {
        int64_t s, ds;
        int count;
    };
    // Each quad differs from the first in one respect: another start within the same column, a
    // length one shorter, a larger step, a negative step from near the right edge, a start left of
    // the surface running well past it, or a very short run. The last repeats the first, so reuse
    // after the others is checked.
    const Quad quads[] = {
        {Fixed(3.25), Fixed(0.75), 200},  {Fixed(3.5), Fixed(0.75), 200},
        {Fixed(3.25), Fixed(0.75), 199},  {Fixed(3.25), Fixed(1.6), 150},
        {Fixed(280.5), -Fixed(1.3), 180}, {Fixed(-4.0), Fixed(0.4), 512},
        {Fixed(10.1), Fixed(0.9), 7},     {Fixed(3.25), Fixed(0.75), 200},
    };
    uint32_t out[512];
    for (int round = 0; round < 40; ++round) {
        // The build changes every 10 rounds, with round / 10 taken modulo the number of builds.
        // With only Baseline present every round uses it.
        sampler.UseKernels(*builds[static_cast<size_t>(round / 10) % builds.size()]);
        const Quad& quad = quads[static_cast<size_t>(round) % std::size(quads)];
        for (int row = 0; row < 6; ++row) {
            // Rows of one round share s, step and length and differ only in t. Adding 0.01 * round
            // keeps each round's rows off the previous round's.
            const int64_t t = Fixed(0.5 + 6.3 * row + 0.01 * round);
            const uint32_t* texels =
                sampler.Sample(TFilter::Linear, TAddress::Clamp, TAddress::Clamp, quad.s, t,
                               quad.ds, 0, quad.count, out);
            for (int i = 0; i < quad.count; ++i)
                ASSERT_EQ(texels[i], sampler.SampleOne(TFilter::Linear, TAddress::Clamp,
                                                       TAddress::Clamp, quad.s + i * quad.ds, t))
                    << "round " << round << " row " << row << " pixel " << i;
        }
    }
}

} // namespace
