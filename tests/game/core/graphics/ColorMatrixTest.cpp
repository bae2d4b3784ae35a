// The colour matrix's adjustments against colours worked out by hand, their order, and
// the script table that names them.

#include "game/core/graphics/ColorMatrix.h"

#include "tests/game/core/anim/AnimTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using YOLT::Core::ColorMatrix;
using Colour = std::array<float, 4>;

// The luminance weights of the adjustments, as written down for them.
constexpr float kLumRed = 0.212671f;
// The three weights add up to exactly 1 (0.212671 + 0.71516 + 0.072169), so a grey worked from
// them keeps a colour's level: 255 in every channel stays 255.
constexpr float kLumGreen = 0.71516f;
constexpr float kLumBlue = 0.072169f;

// The colour the matrix makes of in (channels 0-255), without clamping.
Colour Apply(const ColorMatrix& matrix, const Colour& in)
{
    Colour out{};
    for (int row = 0; row < ColorMatrix::kRows; ++row) {
        // Each output channel starts from its row's fifth entry, the constant offset in 0-255
        // units, then adds the row's first four entries times red, green, blue and alpha. Nothing
        // is clamped, so results below 0 or above 255 stay visible to the checks.
        float sum = matrix.At(row, 4);
        for (int column = 0; column < 4; ++column)
            sum += matrix.At(row, column) * in[static_cast<size_t>(column)];
        out[static_cast<size_t>(row)] = sum;
    }
    return out;
}

void ExpectColour(const Colour& actual, const Colour& expected, const std::string& what)
{
    // The 0.01 margin absorbs float rounding in the composed matrices; the message names the case
    // and the channel index that missed.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << ", channel " << i;
}

using ColorMatrixTest = AnimTableTest;

TEST_F(ColorMatrixTest, EachAdjustmentGivesTheColoursWorkedOutByHand)
{
    const Colour red{255, 0, 0, 255};
    const Colour mixed{200, 100, 50, 128};
    // The luminance of mixed is 0.212671·200 + 0.71516·100 + 0.072169·50 ≈ 117.66; every case
    // expects alpha 128 to pass through untouched.
    const float grey = kLumRed * 200 + kLumGreen * 100 + kLumBlue * 50;
    struct TCase
    {
        std::string name;
        // A plain function pointer, which the captureless lambdas below convert to.
        void (*adjust)(ColorMatrix&);
        Colour in;
        Colour out;
    };
    // Worked numbers: burn 0.5 adds 0.5·255 = 127.5 to each colour, so 200 becomes 327.5. Contrast
    // 1 doubles the distance from 128, so 200 becomes 128 + 2·72 = 272 and 50 becomes -28. Hue 180
    // turns red 255 into (2·0.212671 − 1)·255 ≈ -146.5. Burn (0, 0.2) leaves red and adds 51 to
    // green and to blue.
    const TCase cases[] = {
        {"saturation 1 keeps", [](ColorMatrix& m) { m.AdjustSaturation(1); }, mixed, mixed},
        {"saturation 0 greys",
         [](ColorMatrix& m) { m.AdjustSaturation(0); },
         mixed,
         {grey, grey, grey, 128}},
        {"hue 180 turns red to cyan",
         [](ColorMatrix& m) { m.AdjustHue(180); },
         red,
         {(2 * kLumRed - 1) * 255, 2 * kLumRed * 255, 2 * kLumRed * 255, 255}},
        {"hue 0 keeps", [](ColorMatrix& m) { m.AdjustHue(0); }, mixed, mixed},
        {"brightness -1 is black",
         [](ColorMatrix& m) { m.AdjustBrightness(-1); },
         mixed,
         {0, 0, 0, 128}},
        {"brightness 1 is white",
         [](ColorMatrix& m) { m.AdjustBrightness(1); },
         mixed,
         {255, 255, 255, 128}},
        {"brightness -0.5 halves",
         [](ColorMatrix& m) { m.AdjustBrightness(-0.5f); },
         mixed,
         {100, 50, 25, 128}},
        {"brightness 0.5 fades to white",
         [](ColorMatrix& m) { m.AdjustBrightness(0.5f); },
         mixed,
         {227.5f, 177.5f, 152.5f, 128}},
        {"burn 0.5 adds 127.5",
         [](ColorMatrix& m) { m.AdjustBurn(0.5f); },
         mixed,
         {327.5f, 227.5f, 177.5f, 128}},
        {"burn -0.5 takes 127.5",
         [](ColorMatrix& m) { m.AdjustBurn(-0.5f); },
         mixed,
         {72.5f, -27.5f, -77.5f, 128}},
        {"contrast 1 doubles the distance from 128",
         [](ColorMatrix& m) { m.AdjustContrast(1); },
         mixed,
         {272, 72, -28, 128}},
        {"contrast -1 flattens to 128",
         [](ColorMatrix& m) { m.AdjustContrast(-1); },
         mixed,
         {128, 128, 128, 128}},
        {"per channel",
         [](ColorMatrix& m) { m.AdjustBrightness(-1, 0, -0.5f); },
         mixed,
         {0, 100, 25, 128}},
        {"green given, blue as green",
         [](ColorMatrix& m) { m.AdjustBurn(0, 0.2f); },
         mixed,
         {200, 151, 101, 128}},
    };
    for (const TCase& test : cases) {
        // A fresh matrix per case, so no adjustment from an earlier case carries over.
        ColorMatrix matrix;
        test.adjust(matrix);
        ExpectColour(Apply(matrix, test.in), test.out, test.name);
    }
}

TEST_F(ColorMatrixTest, ALaterAdjustmentActsOnWhatTheEarlierOnesMade)
{
    ColorMatrix greyThenBurn;
    greyThenBurn.AdjustSaturation(0);
    greyThenBurn.AdjustBurn(0.5f);
    const float grey = kLumRed * 255;
    ExpectColour(Apply(greyThenBurn, {255, 0, 0, 255}),
                 {grey + 127.5f, grey + 127.5f, grey + 127.5f, 255}, "grey, then burnt");

    ColorMatrix burnThenGrey;
    burnThenGrey.AdjustBurn(0.5f);
    burnThenGrey.AdjustSaturation(0);
    // Burning first makes red 382.5 and green and blue 127.5, and the grey is then weighed from
    // those three values.
    const float burntGrey = kLumRed * 382.5f + (kLumGreen + kLumBlue) * 127.5f;
    ExpectColour(Apply(burnThenGrey, {255, 0, 0, 255}), {burntGrey, burntGrey, burntGrey, 255},
                 "burnt, then grey");
}

TEST_F(ColorMatrixTest, AScriptTableAppliesOnlyTheKeysItSetsInTheirFixedOrder)
{
    const Colour mixed{200, 100, 50, 128};
    const float grey = kLumRed * 200 + kLumGreen * 100 + kLumBlue * 50;
    struct TCase
    {
        std::string table;
        Colour out;
    };
    // Values outside what a key accepts, such as -10 or hue -1, leave the colour as it was. The
    // last case shows brightness applied before contrast whatever the written order: 200 halves to
    // 100, then 128 + 2·(100 − 128) = 72.
    const TCase cases[] = {
        {"{}", mixed},
        {"{ saturation = -10, brightness = -10, contrast = -10, burn = -10, hue = -1 }", mixed},
        {"{ brightness = -9, contrast = -9.5 }", mixed},
        {"{ saturation = 0 }", {grey, grey, grey, 128}},
        {"{ brightness = -1 }", {0, 0, 0, 128}},
        // Written burn first: still applied after the saturation.
        {"{ burn = 0.5, saturation = 0 }", {grey + 127.5f, grey + 127.5f, grey + 127.5f, 128}},
        {"{ contrast = 1, brightness = -0.5 }", {72, -28, -78, 128}},
    };
    for (const TCase& test : cases) {
        ColorMatrix matrix;
        // Table, from the anim test support, turns the Lua text into the table the matrix reads.
        std::unique_ptr<TLuaTable> table = Table(test.table);
        matrix.LoadFromTable(table.get());
        ExpectColour(Apply(matrix, mixed), test.out, test.table);
    }
    ColorMatrix untouched;
    // A null table leaves the matrix as constructed, which keeps colours unchanged.
    untouched.LoadFromTable(nullptr);
    ExpectColour(Apply(untouched, mixed), mixed, "no table");
}

} // namespace
