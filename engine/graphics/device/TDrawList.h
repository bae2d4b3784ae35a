#pragma once

// The draws of one frame as the software device was asked for them, kept so that the
// next frame's can be compared with them and so that they can be drawn again, cut to a
// rectangle: each draw's states (those that reach pixels are compared), its texture (the
// surface and its content version), its vertices in target pixels (already transformed)
// and indices, or its spans, and the bounds of the pixels it may touch.

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/device/TDeviceSpan.h"
#include "engine/graphics/device/TDeviceState.h"
#include "engine/graphics/device/TPrimitiveType.h"
#include "engine/graphics/device/TRasterVertex.h"
#include "engine/graphics/device/TSurface.h"

#include <cstdint>
#include <vector>

class TDrawList
{
public:
    struct TDraw
    {
        bool spans = false; // spans instead of vertices
        TPrimitiveType type = TPrimitiveType::TriangleList;
        uint32_t state = 0; // index into the list's states
        const TSurface* texture = nullptr;
        TSurface::TVersion textureVersion;
        bool textureHasAlpha = false;
        uint32_t first = 0; // of the vertices, or of the spans
        uint32_t count = 0; // vertices, or spans
        bool indexed = false;
        uint32_t firstIndex = 0;
        int drawCount = 0; // indices (or vertices) taken
        TRect bounds;
    };

    void Clear();
    size_t GetSize() const { return mDraws.size(); }
    const TDraw& GetDraw(size_t index) const { return mDraws[index]; }
    const TDeviceState& GetState(const TDraw& draw) const { return mStates[draw.state]; }
    const TRasterVertex* GetVertices(const TDraw& draw) const { return &mVertices[draw.first]; }
    const uint16_t* GetIndices(const TDraw& draw) const
    {
        return draw.indexed ? &mIndices[draw.firstIndex] : nullptr;
    }
    const TDeviceSpan* GetSpans(const TDraw& draw) const { return &mSpans[draw.first]; }

    // Vertices in target pixels, taken in index order (in order when indices is null),
    // drawCount of them; scissor is where the device cuts them.
    void AddVertices(TPrimitiveType type, const TDeviceState& state, const TSurface* texture,
                     bool textureHasAlpha, const std::vector<TRasterVertex>& vertices,
                     const uint16_t* indices, int drawCount, const TRect& scissor);
    // box: the spans' (rows top .. bottom - 1, columns left .. right - 1).
    void AddSpans(const TDeviceState& state, const TSurface* texture, bool textureHasAlpha,
                  const TDeviceSpan* spans, int count, const TRect& box, const TRect& scissor);

    // Whether draw index here draws the same pixels as draw otherIndex of other would,
    // over the same target.
    bool IsSame(size_t index, const TDrawList& other, size_t otherIndex) const;

private:
    // A draw with the states (stored once for a run of draws with the same) and texture.
    TDraw Start(const TDeviceState& state, const TSurface* texture, bool textureHasAlpha);
    static TRect VertexBounds(const std::vector<TRasterVertex>& vertices, const TRect& scissor);

    std::vector<TDraw> mDraws;
    std::vector<TDeviceState> mStates;
    std::vector<TRasterVertex> mVertices;
    std::vector<uint16_t> mIndices;
    std::vector<TDeviceSpan> mSpans;
};
