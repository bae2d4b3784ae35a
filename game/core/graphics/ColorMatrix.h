#pragma once

// A 4 x 5 colour matrix: four rows (red, green, blue, alpha), each with weights for red,
// green, blue and alpha and an offset in channel units (0-255). A colour (R, G, B, A),
// channels 0-255, becomes R' = w[0]·R + w[1]·G + w[2]·B + w[3]·A + w[4] for the red row,
// and so on. TextureManager::ApplyColorMatrix applies one to a texture's pixels.
//
// The adjustments each build a matrix A and concatenate it (Concat), so an adjustment
// acts on the colours the earlier ones produce. They keep alpha as it is. Script tables
// give them by name (LoadFromTable):
//   "saturation"  applied when >= 0   (1 unchanged, 0 grey)
//   "brightness"  applied when > -9   (-1 black ... 1 white)
//   "contrast"    applied when > -9   (0 unchanged)
//   "burn"        applied when > -9   (adds value x 255 to each colour channel)
//   "hue"         applied when >= 0   (degrees)
// in that order; a missing key takes a default outside its range and changes nothing.

#include <array>
#include <cstddef>

class TLuaTable;

namespace YOLT::Core {

struct ColorMatrix
{
    static constexpr int kRows = 4;
    static constexpr int kColumns = 5;
    static constexpr int kCount = kRows * kColumns;

    // Luminance weights of red, green and blue (grey = their weighted sum).
    static constexpr float kLumRed = 0.212671f;
    static constexpr float kLumGreen = 0.71516f;
    static constexpr float kLumBlue = 0.072169f;
    // A green or blue value below this takes the channel before it (AdjustContrast,
    // AdjustBrightness).
    static constexpr float kSameAsBefore = -99.0f;

    // The identity: weight 1 on the diagonal, every other weight and offset 0.
    std::array<float, kCount> values{1, 0, 0, 0, 0, //
                                     0, 1, 0, 0, 0, //
                                     0, 0, 1, 0, 0, //
                                     0, 0, 0, 1, 0};

    float& At(int row, int column) { return values[static_cast<size_t>(row * kColumns + column)]; }
    float At(int row, int column) const
    {
        return values[static_cast<size_t>(row * kColumns + column)];
    }

    // This matrix becomes a ∘ this: a acts on the colours this matrix produces.
    void Concat(const std::array<float, kCount>& a);

    // s = 1 leaves colours as they are, 0 makes them grey, above 1 more vivid.
    void AdjustSaturation(float s);
    // Per channel: 0 unchanged, positive stretches away from 128, -1 flattens to 128.
    void AdjustContrast(float red, float green = kSameAsBefore - 1, float blue = kSameAsBefore - 1);
    // Per channel, -1 to 1. Without burn, positive values fade towards white and negative
    // ones towards black; with burn, value x 255 is added whatever its sign.
    void AdjustBrightness(float red, float green = kSameAsBefore - 1,
                          float blue = kSameAsBefore - 1, bool burn = false);
    void AdjustBurn(float red, float green = kSameAsBefore - 1, float blue = kSameAsBefore - 1);
    // Turns the hues by degrees about the grey axis.
    void AdjustHue(float degrees);

    // The adjustments a script table names (see the top); nothing for a null table.
    void LoadFromTable(TLuaTable* table);
};

} // namespace YOLT::Core
