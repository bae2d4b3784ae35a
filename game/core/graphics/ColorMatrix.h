#pragma once

// A 4 x 5 colour matrix: four rows (red, green, blue, alpha), each with weights for red,
// green, blue and alpha and an offset in channel units (0-255). A colour (R, G, B, A),
// channels 0-255, becomes R' = w[0]·R + w[1]·G + w[2]·B + w[3]·A + w[4] for the red row,
// and so on. TextureManager::ApplyColorMatrix applies one to a texture's pixels.

#include <array>

namespace YOLT::Core {

struct ColorMatrix
{
    static constexpr int kRows = 4;
    static constexpr int kColumns = 5;

    // The identity: weight 1 on the diagonal, every other weight and offset 0.
    std::array<float, kRows * kColumns> values{1, 0, 0, 0, 0, //
                                               0, 1, 0, 0, 0, //
                                               0, 0, 1, 0, 0, //
                                               0, 0, 0, 1, 0};

    float& At(int row, int column) { return values[static_cast<size_t>(row * kColumns + column)]; }
    float At(int row, int column) const
    {
        return values[static_cast<size_t>(row * kColumns + column)];
    }
};

} // namespace YOLT::Core
