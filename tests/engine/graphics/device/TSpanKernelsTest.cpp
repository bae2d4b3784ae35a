/*
 * Tests the table of span kernels in each build the machine can run: the baseline, plus AVX2 where
 * TSpanKernels::Avx2 provides it. Blending, modulation, linear filtering, row stepping, planned
 * rows, flat spans and span bounds are each compared byte for byte with a per-pixel reference. For
 * blending the reference is TSpanBlender::BlendGeneral, and for texels it is the PixelMath
 * functions ModulatePixel, MixTexels, LinearTexels and TexelWeight. Random inputs come from seeded
 * generators, so failures repeat. The last tests check which build For and Get choose, and the
 * seven-bit weights that linear filtering uses.
 */
#include "engine/graphics/device/TSpanKernels.h"

#include "engine/graphics/device/PixelMath.h"
#include "engine/graphics/device/TSpanBlender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Every build of the kernels this machine runs (the baseline, and AVX2 where it has it).
std::vector<const TSpanKernels*> Builds()
{
    // The baseline is always included; Avx2 returns null where that build is not available, and
    // the build is then left out.
    std::vector<const TSpanKernels*> builds = {&TSpanKernels::Baseline()};
    if (const TSpanKernels* avx2 = TSpanKernels::Avx2())
        builds.push_back(avx2);
    return builds;
}

std::vector<uint32_t> RandomPixels(std::mt19937& random, size_t count)
{
    std::vector<uint32_t> pixels(count);
    // One pixel in three is forced opaque, and one in three of the remaining pixels is made clear.
    for (uint32_t& pixel : pixels) {
        pixel = static_cast<uint32_t>(random());
        if (random() % 3 == 0)
            pixel |= 0xFF000000u; // runs of opaque and transparent pixels, as sprites have
        else if (random() % 3 == 0)
            pixel &= 0x00FFFFFFu;
    }
    return pixels;
}

TEST(TSpanKernels, EveryBuildGivesThePerPixelBytes)
{
    std::mt19937 random(3);
    for (const TSpanKernels* kernels : Builds()) {
        SCOPED_TRACE(kernels->name);
        for (int round = 0; round < 300; ++round) {
            // Lengths around the step widths, so every tail is met.
            const int count = 1 + round % 37;
            const std::vector<uint32_t> a = RandomPixels(random, 600);
            const std::vector<uint32_t> b = RandomPixels(random, 600);
            // out is one longer than the span and filled with a sentinel. Nothing below rewrites
            // out[count], so a write past the span by any of these kernels stays there and is
            // caught at the end.
            std::vector<uint32_t> out(static_cast<size_t>(count) + 1, 0xDEADBEEFu);

            // Blending: every kind against the general rule with the same states.
            const TBlend pairs[6][2] = {
                {TBlend::One, TBlend::Zero},         {TBlend::SrcAlpha, TBlend::InvSrcAlpha},
                {TBlend::SrcAlpha, TBlend::One},     {TBlend::Zero, TBlend::SrcColor},
                {TBlend::Zero, TBlend::InvSrcColor}, {TBlend::One, TBlend::One}};
            // The pairs are listed in the same order as the blend table's entries, so blend[kind]
            // is checked against the state for that index, with kind 0 having blending off.
            for (int kind = 0; kind < 6; ++kind) {
                TDeviceState state;
                state.alphaBlendEnable = kind != 0;
                state.srcBlend = pairs[kind][0];
                state.destBlend = pairs[kind][1];
                // On even rounds the reference is 1, which rejects only alpha 0; on odd rounds it
                // is random.
                state.alphaRef = static_cast<uint8_t>(round % 2 ? random() % 256 : 1);
                // Now and then no alpha test: every pixel passes (the least alpha 0).
                state.alphaTestEnable = round % 4 != 2;
                // The kernels take the test as a least alpha: the reference when the test is on,
                // and 0 when it is off.
                const uint32_t minAlpha = state.alphaTestEnable ? state.alphaRef : 0u;
                TSpanBlender rule;
                ASSERT_TRUE(rule.Configure(state));
                const uint32_t andMask = round % 5 == 0 ? 0x00FFFFFFu : 0xFFFFFFFFu;
                const uint32_t orMask = round % 7 == 0 ? 0xFF000000u : 0u;
                std::vector<uint32_t> dst(b.begin(), b.begin() + count);
                kernels->blend[kind](dst.data(), a.data(), count, andMask, orMask, minAlpha);
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(dst[size_t(i)],
                              rule.BlendGeneral((a[size_t(i)] & andMask) | orMask, b[size_t(i)]))
                        << "kind " << kind << " pixel " << i;
            }

            const uint32_t texelOr = round % 2 ? 0xFF000000u : 0u;
            // The single-colour form uses b[0] for every pixel, and the per-pixel form uses b[i].
            // Both OR texelOr into each texel before modulating it, forcing it opaque on odd
            // rounds.
            kernels->modulateByColor(a.data(), texelOr, b[0], count, out.data());
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(out[size_t(i)], ModulatePixel(a[size_t(i)] | texelOr, b[0]));
            kernels->modulateByColors(a.data(), texelOr, b.data(), count, out.data());
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(out[size_t(i)], ModulatePixel(a[size_t(i)] | texelOr, b[size_t(i)]));

            // Weights are kept below 128, within the seven bits that MixTexels uses.
            const uint32_t weight = static_cast<uint32_t>(random() % 128);
            kernels->downRow(a.data(), b.data(), weight, count, out.data());
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(out[size_t(i)], MixTexels(a[size_t(i)], b[size_t(i)], weight));

            // One texel a pixel along a row pair, inside the rows or over their ends
            // (clamped), the rows ending right after their last texel.
            const int columns = 1 + static_cast<int>(random() % 60);
            // The column runs from -15 to columns + 14, so a span can start or end outside the
            // row. With columns = 1, every read clamps to top[0] and bottom[0].
            const int column = static_cast<int>(random() % (columns + 30)) - 15;
            const std::vector<uint32_t> top(a.begin(), a.begin() + columns);
            const std::vector<uint32_t> bottom(b.begin(), b.begin() + columns);
            const uint32_t fx = static_cast<uint32_t>(random() % 128);
            // fx mixes the left and right texels, and weight mixes the top and bottom rows.
            kernels->linearRowOne(top.data(), bottom.data(), columns, column, fx, weight, count,
                                  out.data());
            for (int i = 0; i < count; ++i) {
                const auto clamped = [columns](int c) {
                    return static_cast<size_t>(std::clamp(c, 0, columns - 1));
                };
                const size_t left = clamped(column + i), right = clamped(column + i + 1);
                ASSERT_EQ(out[size_t(i)], LinearTexels(top[left], top[right], bottom[left],
                                                       bottom[right], fx, weight))
                    << "pixel " << i << " of " << count << " from column " << column << " of "
                    << columns;
            }

            // Stepping across a row of 600 columns from column 100, scaled either way (the
            // AVX2 build loads nearby columns whole and gathers far ones).
            const int64_t ds = static_cast<int64_t>(random() % 400000) - 200000; // to 3 texels
            // Positions are 16.16 fixed point, and ds reaches about ±3.05 texels per pixel.
            // Starting near column 300, 37 pixels reach columns of about 187..413, which is
            // 87..313 relative to the first column 100 passed in, inside the 600 columns.
            const int64_t s = 300 * 65536 + static_cast<int64_t>(random() % 65536);
            kernels->acrossRowStepping(a.data(), 100, s, ds, count, out.data());
            for (int i = 0; i < count; ++i) {
                const int64_t si = s + i * ds;
                const size_t at = static_cast<size_t>((si >> 16) - 100);
                // The weight is the top seven bits of si's fraction, as the last test shows.
                ASSERT_EQ(out[size_t(i)], MixTexels(a[at], a[at + 1], TexelWeight(si)));
            }

            // Rotated sampling in a texture held in a (rows of 24, up to 24 x 24), inside
            // it and over its edges (clamped).
            const int width = 2 + static_cast<int>(random() % 23);
            const int height = 2 + static_cast<int>(random() % 23);
            // The vector ends right after the last row's last texel, so any clamp that failed at
            // the bottom-right corner would read past it.
            const std::vector<uint32_t> texture(a.begin(), a.begin() + (height - 1) * 24 + width);
            // This starts up to 4 texels outside either edge of a side of the given size, with a
            // random 16-bit fraction.
            const auto near = [&](int size) {
                return static_cast<int64_t>(random() % (size + 8)) * 65536 - 4 * 65536 +
                       static_cast<int64_t>(random() % 65536);
            };
            const int64_t rs = near(width), rt = near(height);
            // The steps are within ±20000 / 65536, about ±0.3 texel per pixel along each axis.
            const int64_t rds = static_cast<int64_t>(random() % 40000) - 20000;
            const int64_t rdt = static_cast<int64_t>(random() % 40000) - 20000;
            kernels->linearClamped(texture.data(), 24, width, height, rs, rt, rds, rdt, count,
                                   out.data());
            for (int i = 0; i < count; ++i) {
                const int64_t si = rs + i * rds, ti = rt + i * rdt;
                const auto clamped = [](int64_t c, int size) {
                    return static_cast<size_t>(std::clamp<int64_t>(c, 0, size - 1));
                };
                const size_t left = clamped(si >> 16, width),
                             right = clamped((si >> 16) + 1, width);
                const size_t top = clamped(ti >> 16, height) * 24;
                const size_t bottom = clamped((ti >> 16) + 1, height) * 24;
                ASSERT_EQ(out[size_t(i)],
                          LinearTexels(texture[top + left], texture[top + right],
                                       texture[bottom + left], texture[bottom + right],
                                       TexelWeight(si), TexelWeight(ti)))
                    << "pixel " << i << " of " << count << " in " << width << " x " << height;
            }
            ASSERT_EQ(out[size_t(count)], 0xDEADBEEFu); // nothing written past the span
        }
    }
}

// The fused modulateBlend[kind] must give exactly the bytes of modulateByColor followed by
// blend[kind]. The masks and least alpha passed to both are the same.
TEST(TSpanKernels, BlendingModulatedTexelsIsModulatingThenBlending)
{
    std::mt19937 random(5);
    for (const TSpanKernels* kernels : Builds()) {
        SCOPED_TRACE(kernels->name);
        for (int round = 0; round < 200; ++round) {
            const int count = 1 + round % 37;
            const std::vector<uint32_t> texels = RandomPixels(random, size_t(count));
            const std::vector<uint32_t> target = RandomPixels(random, size_t(count));
            const uint32_t color = static_cast<uint32_t>(random());
            const uint32_t texelOr = round % 2 ? 0xFF000000u : 0u;
            const uint32_t andMask = round % 5 == 0 ? 0x00FFFFFFu : 0xFFFFFFFFu;
            // Here the or-mask sets only the top bit of alpha, so sources get alpha of at least
            // 0x80 rather than exactly 0xFF.
            const uint32_t orMask = round % 7 == 0 ? 0x80000000u : 0u;
            const uint32_t minAlpha = round % 3 ? static_cast<uint32_t>(random() % 256) : 1u;
            std::vector<uint32_t> source(size_t(count) + 1);
            kernels->modulateByColor(texels.data(), texelOr, color, count, source.data());
            for (int kind = 0; kind < 6; ++kind) {
                std::vector<uint32_t> expected = target;
                kernels->blend[kind](expected.data(), source.data(), count, andMask, orMask,
                                     minAlpha);
                std::vector<uint32_t> dst = target;
                kernels->modulateBlend[kind](dst.data(), texels.data(), texelOr, color, count,
                                             andMask, orMask, minAlpha);
                ASSERT_EQ(dst, expected) << "kind " << kind << " count " << count;
            }
        }
    }
}

TEST(TSpanKernels, AcrossByAPlanIsSteppingAcross)
{
    // One plan, then many rows mixed by it, as the rows of a scaled quad are: the bytes of
    // stepping across each row, for spans short and long, scaled up, down and mirrored
    // (the AVX2 build loads nearby columns whole and gathers far ones).
    std::mt19937 random(17);
    const std::vector<uint32_t> a = RandomPixels(random, 1600);
    const std::vector<uint32_t> b = RandomPixels(random, 1600);
    for (const TSpanKernels* kernels : Builds()) {
        SCOPED_TRACE(kernels->name);
        // One plan is built per round and reused for both rows a and b, as the rows of a scaled
        // quad share one.
        auto plan = std::make_unique<TSpanKernels::TAcrossPlan>();
        std::vector<uint32_t> planned(TSpanKernels::kMaxPlanned), stepped(planned.size());
        for (int round = 0; round < 400; ++round) {
            const int count = round % 4 == 0 ? 1 + static_cast<int>(random() % 20)
                                             : 1 + static_cast<int>(random() % 512);
            // The step is within ±150000 / 65536, about ±2.29 texels per pixel.
            const int64_t ds = static_cast<int64_t>(random() % 300000) - 150000; // to 2.3 texels
            // Relative to the row's first column, the least one read.
            const int64_t s =
                static_cast<int64_t>(random() % 65536) + (ds < 0 ? (count - 1) * -ds : int64_t{0});
            kernels->planAcross(s, ds, count, *plan);
            for (const std::vector<uint32_t>* row : {&a, &b}) {
                kernels->acrossPlanned(row->data(), *plan, planned.data());
                // A row base column of 0 matches the plan, whose positions are relative to the
                // row's first column.
                kernels->acrossRowStepping(row->data(), 0, s, ds, count, stepped.data());
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(planned[size_t(i)], stepped[size_t(i)])
                        << "round " << round << " pixel " << i << " of " << count << " step " << ds;
            }
        }
    }
}

TEST(TSpanKernels, FlatSpansAreEachSpanBlendedInTurn)
{
    // Spans as text and shapes come: runs along a row with gaps, a span over pixels an
    // earlier one took (a stroke under its fill), rows back and forth, long spans, spans
    // up to the right edge, empty ones; colours with alpha 0, 255 and between.
    constexpr int kWidth = 61; // not a whole number of steps: the row's end is met
    constexpr int kHeight = 6;
    constexpr int kPitch = 64;
    std::mt19937 random(23);
    for (const TSpanKernels* kernels : Builds()) {
        SCOPED_TRACE(kernels->name);
        // flatSpans has entries only for the Normal and Add kinds, and every other slot must stay
        // null.
        for (int kind = 0; kind < 6; ++kind) {
            const bool zeroLeaves = kind == static_cast<int>(TBlendKind::Normal) ||
                                    kind == static_cast<int>(TBlendKind::Add);
            ASSERT_EQ(kernels->flatSpans[kind] != nullptr, zeroLeaves) << "kind " << kind;
        }
        for (int round = 0; round < 400; ++round) {
            std::vector<TDeviceSpan> spans;
            int row = static_cast<int>(random() % kHeight);
            int x = static_cast<int>(random() % 8);
            // Each round draws 1..60 spans. Pick 0 moves to another row, pick 1 steps back over
            // pixels already drawn, and pick 2 leaves a gap.
            for (int n = 1 + static_cast<int>(random() % 60); n > 0; --n) {
                const int pick = static_cast<int>(random() % 10);
                if (pick == 0) { // another row, anywhere along it
                    row = static_cast<int>(random() % kHeight);
                    x = static_cast<int>(random() % kWidth);
                } else if (pick == 1) { // back over what was drawn
                    x = std::max(0, x - 1 - static_cast<int>(random() % 6));
                } else if (pick == 2) { // a gap
                    x += 1 + static_cast<int>(random() % 12);
                }
                // Pick 3 gives up to 39 pixels, pick 4 an empty span, and the rest 1..3 pixels.
                const int length = pick == 3   ? static_cast<int>(random() % 40)
                                   : pick == 4 ? 0
                                               : 1 + static_cast<int>(random() % 3);
                if (x >= kWidth)
                    x = static_cast<int>(random() % kWidth);
                TDeviceSpan span{};
                span.row = row;
                span.x0 = x;
                // The start is already below kWidth; cutting the end at kWidth makes every span
                // stop at or before the row's end.
                span.x1 = std::min(x + length, kWidth);
                const uint32_t alphas[4] = {0, 0xFF, static_cast<uint32_t>(random() % 256), 1};
                // << binds tighter than |, so the chosen alpha (0, 0xFF, random or 1) goes into
                // the top byte over random colour bits.
                span.colour = (static_cast<uint32_t>(random()) & 0x00FFFFFFu) | alphas[random() % 4]
                                                                                    << 24;
                spans.push_back(span);
                x = span.x1;
            }
            // The and-mask clears the top bit of alpha, and the or-mask adds colour bits, so both
            // masks reach the flat colour too.
            const uint32_t andMask = round % 5 == 0 ? 0x7FFFFFFFu : 0xFFFFFFFFu;
            const uint32_t orMask = round % 7 == 0 ? 0x00102030u : 0u;
            const uint32_t minAlpha = round % 3 ? static_cast<uint32_t>(random() % 256) : 1u;
            const std::vector<uint32_t> target = RandomPixels(random, kPitch * kHeight);
            for (const TBlendKind kind : {TBlendKind::Normal, TBlendKind::Add}) {
                const int k = static_cast<int>(kind);
                std::vector<uint32_t> expected = target;
                for (const TDeviceSpan& span : spans) {
                    // Empty or reversed spans leave the reference untouched, so flatSpans must
                    // skip them as well.
                    if (span.x0 >= span.x1)
                        continue;
                    const std::vector<uint32_t> colours(size_t(span.x1 - span.x0), span.colour);
                    // Each span is blended as a run of its own colour at row * kPitch + x0, in
                    // list order, so a span over pixels drawn by an earlier one sees the earlier
                    // result.
                    kernels->blend[k](&expected[size_t(span.row * kPitch + span.x0)],
                                      colours.data(), span.x1 - span.x0, andMask, orMask, minAlpha);
                }
                std::vector<uint32_t> pixels = target;
                kernels->flatSpans[k](pixels.data(), kPitch, kWidth, spans.data(),
                                      static_cast<int>(spans.size()), andMask, orMask, minAlpha);
                ASSERT_EQ(pixels, expected) << "round " << round << " kind " << k;
            }
        }
    }
}

// spanBounds writes least x0, least row, greatest x1 and greatest row, in that order.
TEST(TSpanKernels, EveryBuildGivesTheBoxOfTheSpans)
{
    std::mt19937 random(5);
    for (const TSpanKernels* kernels : Builds()) {
        SCOPED_TRACE(kernels->name);
        for (int count = 1; count <= 37; ++count) {
            // Rows and columns either side of zero; the extremes fall anywhere in the
            // list, the first and last spans and the odd one after the pairs included.
            std::vector<TDeviceSpan> spans(static_cast<size_t>(count));
            for (TDeviceSpan& span : spans) {
                span.row = static_cast<int32_t>(random() % 2000) - 1000;
                span.x0 = static_cast<int32_t>(random() % 2000) - 1000;
                // Every span is 1..50 pixels long, so x1 is always greater than x0.
                span.x1 = span.x0 + 1 + static_cast<int32_t>(random() % 50);
                span.colour = static_cast<uint32_t>(random());
            }
            // The expected box starts from the first span, so a list of one span gives that span's
            // own box.
            int32_t expected[4] = {spans[0].x0, spans[0].row, spans[0].x1, spans[0].row};
            for (const TDeviceSpan& span : spans) {
                expected[0] = std::min(expected[0], span.x0);
                expected[1] = std::min(expected[1], span.row);
                expected[2] = std::max(expected[2], span.x1);
                expected[3] = std::max(expected[3], span.row);
            }
            int32_t box[4] = {};
            kernels->spanBounds(spans.data(), count, box);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(box[k], expected[k]) << "side " << k << " of " << count << " spans";
        }
    }
}

// For(false) must give the baseline. On x86, For(true) must give the build named AVX2; elsewhere
// it falls back to the baseline and the processor check reports no AVX2. Get must agree with For
// applied to the real processor check.
TEST(TSpanKernels, TheProcessorCheckPicksTheBuildTheProcessorRuns)
{
    // Without AVX2, the baseline whatever was built; with it, the AVX2 build where there
    // is one (every x86 build).
    EXPECT_EQ(&TSpanKernels::For(false), &TSpanKernels::Baseline());
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_STREQ(TSpanKernels::For(true).name, "AVX2");
#else
    EXPECT_EQ(&TSpanKernels::For(true), &TSpanKernels::Baseline());
    EXPECT_FALSE(TSpanKernels::ProcessorHasAvx2());
#endif
    EXPECT_EQ(&TSpanKernels::Get(), &TSpanKernels::For(TSpanKernels::ProcessorHasAvx2()));
    EXPECT_EQ(TSpanKernels::Avx2() != nullptr, &TSpanKernels::Get() != &TSpanKernels::Baseline());
}

// Each channel is mixed as (a * (128 - w) + b * w + 64) >> 7, rounding to nearest. For example, a
// channel of 0 against 0xFF at w 64 gives (16320 + 64) >> 7 = 128.
TEST(TSpanKernels, LinearFilteringWeighsEachChannelWithSevenBits)
{
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        const uint32_t a = static_cast<uint32_t>(random());
        const uint32_t b = static_cast<uint32_t>(random());
        const uint32_t w = static_cast<uint32_t>(random() % 128);
        uint32_t expected = 0;
        for (int shift = 0; shift < 32; shift += 8)
            expected |= ((Channel(a, shift) * (128 - w) + Channel(b, shift) * w + 64) >> 7)
                        << shift;
        ASSERT_EQ(MixTexels(a, b, w), expected) << std::hex << a << " " << b << " " << w;
    }
    EXPECT_EQ(TexelWeight(0x12345), 0x11u); // the fraction's top seven bits
    // A fraction of 0xFFFF gives the largest weight, 127, so a weight of 128 never occurs.
    EXPECT_EQ(TexelWeight(0x1FFFF), 0x7Fu);
}

} // namespace
