#pragma once
// A test picture whose pixels tell where they are: red = x, green = y (both modulo 256),
// blue = seed, all under alpha; rows top first, as engine pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<uint32_t> PositionPicture(int width, int height, uint32_t alpha = 0xff,
                                             uint8_t seed = 0)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] =
                alpha << 24 | uint32_t(x & 0xff) << 16 | uint32_t(y & 0xff) << 8 | seed;
    return pixels;
}
