#pragma once

// A block of engine pixels: 32-bit 0xAARRGGBB values stored little-endian (bytes blue,
// green, red, alpha in memory), row after row. The one pixel format of the software
// device: its back buffer, every texture and every render target are surfaces. The
// pitch is counted in pixels. A new surface is all zeros (transparent black).
//
// Its content version changes whenever its pixels may have changed: every writing
// accessor (the non-const ones) counts a change, and a surface made, copied or assigned
// takes an identity no other surface had, so that a surface freed and another made at
// the same address never share a version. One watcher (TSurfaceWatcher) may be told
// before each change and before the surface goes.

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/device/TSurfaceWatcher.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TSurface
{
public:
    TSurface() = default;
    // Negative or zero sizes give an empty surface.
    TSurface(int width, int height);
    // Takes pixels over as its rows: their first width x height values, zeros added when
    // there are fewer. A buffer of just that size is kept without a copy; a larger one
    // is copied to one that is, so that the rest goes back to the system.
    TSurface(int width, int height, std::vector<uint32_t>&& pixels);
    TSurface(const TSurface& other);
    TSurface(TSurface&& other) noexcept;
    TSurface& operator=(const TSurface& other);
    TSurface& operator=(TSurface&& other) noexcept;
    ~TSurface();

    struct TVersion
    {
        uint64_t identity = 0;
        uint64_t changes = 0;
        bool operator==(const TVersion&) const = default;
    };
    TVersion GetVersion() const { return {mIdentity, mChanges}; }
    // The one watcher (null: none); a copy starts without one.
    void SetWatcher(TSurfaceWatcher* watcher) const { mWatcher = watcher; }
    TSurfaceWatcher* GetWatcher() const { return mWatcher; }

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetPitch() const { return mWidth; }
    bool IsEmpty() const { return mPixels.empty(); }
    TRect GetBounds() const { return TRect(0, 0, mWidth, mHeight); }

    uint32_t* GetPixels()
    {
        Touch();
        return mPixels.data();
    }
    const uint32_t* GetPixels() const { return mPixels.data(); }
    // Row y; y must be 0..height - 1.
    uint32_t* Row(int y)
    {
        Touch();
        return mPixels.data() + static_cast<size_t>(y) * mWidth;
    }
    const uint32_t* Row(int y) const { return mPixels.data() + static_cast<size_t>(y) * mWidth; }
    uint32_t& At(int x, int y) { return Row(y)[x]; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }

    // Sets every pixel of rect, cut to the surface, to pixel.
    void Fill(const TRect& rect, uint32_t pixel);
    // Copies the pixels of sourceRect of source (cut to source) to (x, y) here, cut to
    // this surface; raw 32-bit values. source may be this surface when the areas do not
    // overlap.
    void Copy(const TSurface& source, const TRect& sourceRect, int x, int y);
    // Sets the alpha byte of every pixel of rect, cut to the surface, to 255.
    void MakeOpaque(const TRect& rect);

private:
    // Counts a change, telling the watcher first.
    void Touch()
    {
        if (mWatcher != nullptr)
            mWatcher->OnSurfaceChanging(*this);
        ++mChanges;
    }
    static uint64_t NewIdentity();

    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mPixels;
    uint64_t mIdentity = NewIdentity();
    uint64_t mChanges = 0;
    mutable TSurfaceWatcher* mWatcher = nullptr;
};
