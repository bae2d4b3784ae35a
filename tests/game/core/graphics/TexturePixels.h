/*
 * Builds textures from row-major ARGB pixel vectors and reads them back in the same layout, so
 * tests compare whole pictures as plain vectors.
 */
#pragma once

// Small pictures for the graphics tests: a texture made from pixels and its pixels read
// back, row after row.

#include "engine/graphics/TTexture.h"

#include <cstdint>
#include <memory>
#include <vector>

inline std::shared_ptr<TTexture> MakeTexture(int width, int height,
                                             const std::vector<uint32_t>& pixels)
{
    std::shared_ptr<TTexture> texture = TTexture::Create(width, height, true);
    // The vector must hold at least width * height pixels, in rows from the top.
    texture->GetData().SetPixels(width, height, pixels.data());
    return texture;
}

inline std::shared_ptr<TTexture> MakeFilledTexture(int width, int height, uint32_t pixel)
{
    return MakeTexture(width, height, std::vector<uint32_t>(size_t(width) * height, pixel));
}

inline std::vector<uint32_t> ReadPixels(TTexture& texture)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    std::vector<uint32_t> out;
    // The pitch counts pixels, since it offsets a uint32_t pointer. Copying only the width of each
    // row drops any padding. If the texture fails to lock, the result is an empty vector.
    if (!texture.Lock(pixels, pitch))
        return out;
    for (int y = 0; y < texture.GetHeight(); ++y)
        out.insert(out.end(), pixels + y * pitch, pixels + y * pitch + texture.GetWidth());
    texture.Unlock();
    return out;
}

inline uint32_t PixelAt(TTexture& texture, int x, int y)
{
    // The whole texture is read for each call, so this suits single checks, not loops over many
    // pixels.
    return ReadPixels(texture)[size_t(y) * texture.GetWidth() + x];
}
