/*
 * Builds colour transforms as rows for red, green, blue and alpha, each row ending in an offset
 * column. Every Adjust call multiplies a new transform onto the current values through Concat, so
 * adjustments made earlier act on a colour first. LoadFromTable applies a Lua table's saturation,
 * brightness, contrast, burn and hue in that fixed order.
 */
#include "game/core/graphics/ColorMatrix.h"

#include "engine/script/TLuaTable.h"

#include <cmath>

namespace YOLT::Core {

namespace {

using Matrix = std::array<float, ColorMatrix::kCount>;

constexpr float kRadiansPerDegree = 0.017453292f;

// Default values of the table keys: each lies outside the range its key is applied in.
constexpr double kNoSaturation = -10;
constexpr double kNoBrightness = -10;
constexpr double kNoContrast = -10;
constexpr double kNoBurn = -10;
constexpr double kNoHue = -1;
// Brightness, contrast and burn are applied above this.
constexpr double kLeastApplied = -9;

// Rows red, green, blue from the three given, alpha kept.
Matrix ColourRows(const std::array<float, 15>& rows)
{
    // Entries left unset stay zero. With five entries per row, index 18 is alpha's own weight,
    // which is kept at 1.
    Matrix a{};
    for (size_t i = 0; i < rows.size(); ++i)
        a[i] = rows[i];
    a[18] = 1.0f;
    return a;
}

void DefaultGreenAndBlue(float red, float& green, float& blue)
{
    // A green below kSameAsBefore takes red's value, and a blue below it takes green's, even a
    // green just copied. A single value therefore adjusts all three channels.
    if (green < ColorMatrix::kSameAsBefore)
        green = red;
    if (blue < ColorMatrix::kSameAsBefore)
        blue = green;
}

} // namespace

void ColorMatrix::Concat(const std::array<float, kCount>& a)
{
    Matrix result{};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            float sum = 0.0f;
            // Each new row is a times the current matrix over the square part, plus a's own offset
            // in the last column, so a acts after what is already there.
            for (int k = 0; k < kRows; ++k)
                sum += a[static_cast<size_t>(row * kColumns + k)] * At(k, column);
            if (column == kColumns - 1)
                sum += a[static_cast<size_t>(row * kColumns + column)];
            result[static_cast<size_t>(row * kColumns + column)] = sum;
        }
    }
    values = result;
}

void ColorMatrix::AdjustSaturation(float s)
{
    const float i = 1.0f - s;
    const float r = kLumRed * i;
    const float g = kLumGreen * i;
    const float b = kLumBlue * i;
    // With i = 1 - s, s = 1 leaves every row unchanged, while s = 0 gives each row the same
    // luminance weights and turns colours grey.
    Concat(ColourRows({r + s, g, b, 0, 0, //
                       r, g + s, b, 0, 0, //
                       r, g, b + s, 0, 0}));
}

void ColorMatrix::AdjustContrast(float red, float green, float blue)
{
    DefaultGreenAndBlue(red, green, blue);
    // The offset equals -128 times v, which keeps 128 fixed: with v = 0.5 the scale is 1.5 and the
    // offset is -64, so 128 maps to 192 - 64 = 128.
    const auto offset = [](float v) { return 128.0f * (1.0f - (v + 1.0f)); };
    Concat(ColourRows({red + 1, 0, 0, 0, offset(red),     //
                       0, green + 1, 0, 0, offset(green), //
                       0, 0, blue + 1, 0, offset(blue)}));
}

void ColorMatrix::AdjustBrightness(float red, float green, float blue, bool burn)
{
    DefaultGreenAndBlue(red, green, blue);
    // Without burn, a positive v scales by 1 - v and adds v * 255, lifting colours toward white (v
    // = 0.2: 0 maps to 51 and 255 stays 255). A negative v only scales, darkening toward black.
    // Burn keeps the scale at 1 and adds v * 255 either way.
    const auto weight = [burn](float v) { return burn ? 1.0f : 1.0f - std::fabs(v); };
    const auto offset = [burn](float v) { return burn || v > 0.0f ? v * 255.0f : 0.0f; };
    Concat(ColourRows({weight(red), 0, 0, 0, offset(red),     //
                       0, weight(green), 0, 0, offset(green), //
                       0, 0, weight(blue), 0, offset(blue)}));
}

void ColorMatrix::AdjustBurn(float red, float green, float blue)
{
    AdjustBrightness(red, green, blue, true);
}

void ColorMatrix::AdjustHue(float degrees)
{
    const float angle = degrees * kRadiansPerDegree;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float lr = kLumRed;
    const float lg = kLumGreen;
    const float lb = kLumBlue;
    Concat(ColourRows(
        {lr + c * (1 - lr) - s * lr, lg - c * lg - s * lg, lb - c * lb + s * (1 - lb), 0, 0,      //
         lr - c * lr + s * 0.143f, lg + c * (1 - lg) + s * 0.14f, lb - c * lb - s * 0.283f, 0, 0, //
         lr - c * lr - s * (1 - lr), lg - c * lg + s * lg, lb + c * (1 - lb) + s * lb, 0, 0}));
}

void ColorMatrix::LoadFromTable(TLuaTable* table)
{
    if (table == nullptr)
        return;
    // Each default lies below its key's threshold, so an absent key is skipped. An explicit hue of
    // 0 is still applied and leaves colours unchanged.
    const double saturation = table->GetNumber("saturation", kNoSaturation);
    if (saturation >= 0)
        AdjustSaturation(static_cast<float>(saturation));
    const double brightness = table->GetNumber("brightness", kNoBrightness);
    if (brightness > kLeastApplied)
        AdjustBrightness(static_cast<float>(brightness));
    const double contrast = table->GetNumber("contrast", kNoContrast);
    if (contrast > kLeastApplied)
        AdjustContrast(static_cast<float>(contrast));
    const double burn = table->GetNumber("burn", kNoBurn);
    if (burn > kLeastApplied)
        AdjustBurn(static_cast<float>(burn));
    const double hue = table->GetNumber("hue", kNoHue);
    if (hue >= 0)
        AdjustHue(static_cast<float>(hue));
}

} // namespace YOLT::Core
