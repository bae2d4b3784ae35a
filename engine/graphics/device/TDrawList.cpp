/*
 * Records the draws of a frame as entries pointing into shared arrays of states, vertices, indices
 * and glyph spans, each with a pixel bounding box cut to the scissor. Start stores a state only
 * when it differs from the previous one in the fields that affect pixels, so consecutive draws
 * share a state index. IsSame compares a draw of this list with a draw of another list by value
 * (flags, texture and version, bounds, drawing states, then the recorded data), so two recordings
 * can be matched draw by draw. Clear empties every array at once, because draws hold offsets into
 * them.
 */
#include "engine/graphics/device/TDrawList.h"

#include <algorithm>
#include <cmath>

namespace {

// The states the pixel pipeline, the blend and the rasteriser read, and the viewport;
// the matrices are already in the recorded vertices, the stored-only states reach no
// pixel.
bool SameDrawingStates(const TDeviceState& a, const TDeviceState& b)
{
    const TViewport& u = a.viewport;
    const TViewport& v = b.viewport;
    return a.srcBlend == b.srcBlend && a.destBlend == b.destBlend &&
           a.alphaBlendEnable == b.alphaBlendEnable && a.alphaTestEnable == b.alphaTestEnable &&
           a.alphaRef == b.alphaRef && a.alphaFunc == b.alphaFunc &&
           a.textureFactor == b.textureFactor && a.cullMode == b.cullMode &&
           a.shadeMode == b.shadeMode && a.colorOp == b.colorOp && a.colorArg1 == b.colorArg1 &&
           a.colorArg2 == b.colorArg2 && a.alphaOp == b.alphaOp && a.alphaArg1 == b.alphaArg1 &&
           a.alphaArg2 == b.alphaArg2 && a.magFilter == b.magFilter && a.minFilter == b.minFilter &&
           a.addressU == b.addressU && a.addressV == b.addressV && u.x == v.x && u.y == v.y &&
           u.width == v.width && u.height == v.height;
}

bool SameVertex(const TRasterVertex& a, const TRasterVertex& b)
{
    // Vertices with different validity never match; two invalid vertices are compared without
    // their positions.
    if (a.valid != b.valid)
        return false;
    return (!a.valid || (a.x == b.x && a.y == b.y)) && a.diffuse == b.diffuse && a.u == b.u &&
           a.v == b.v;
}

bool SameSpan(const TDeviceSpan& a, const TDeviceSpan& b)
{
    return a.row == b.row && a.x0 == b.x0 && a.x1 == b.x1 && a.colour == b.colour;
}

TRect Cut(const TRect& rect, const TRect& bounds)
{
    TRect cut;
    cut.Intersect(rect, bounds);
    return cut;
}

} // namespace

void TDrawList::Clear()
{
    mDraws.clear();
    mStates.clear();
    mVertices.clear();
    mIndices.clear();
    mSpans.clear();
}

TDrawList::TDraw TDrawList::Start(const TDeviceState& state, const TSurface* texture,
                                  bool textureHasAlpha)
{
    // Only the previous state is compared, so a state that returns after a different one is stored
    // again.
    if (mStates.empty() || !SameDrawingStates(mStates.back(), state))
        mStates.push_back(state);
    TDraw draw;
    draw.state = static_cast<uint32_t>(mStates.size() - 1);
    draw.texture = texture;
    // Recording the texture's version makes a texture changed since an earlier recording compare
    // as different, even though the pointer is the same.
    draw.textureVersion = texture != nullptr ? texture->GetVersion() : TSurface::TVersion();
    draw.textureHasAlpha = textureHasAlpha;
    return draw;
}

// A pixel drawn lies within a pixel of the corners' box: triangles take the pixels whose
// centres lie inside, lines and points round to the nearest centre.
TRect TDrawList::VertexBounds(const std::vector<TRasterVertex>& vertices, const TRect& scissor)
{
    if (vertices.empty())
        return TRect();
    // The box starts from the first vertex, so every min and max below is taken over real
    // positions.
    float left = vertices[0].x, top = vertices[0].y, right = left, bottom = top;
    // One pass without branches: x - x is 0 for a finite x and not a number otherwise,
    // so the sum stays 0 only while every position is finite.
    bool valid = true;
    float finite = 0.0f;
    for (const TRasterVertex& vertex : vertices) {
        valid &= vertex.valid;
        finite += (vertex.x - vertex.x) + (vertex.y - vertex.y);
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    // An invalid or non-finite vertex could reach any pixel, so the whole scissor is used.
    if (!valid || finite != 0.0f)
        return scissor;
    // Far outside the target the box is the scissor itself.
    constexpr float kFar = 1 << 24;
    // Beyond plus or minus 2^24 the float coordinates are too far out to matter, and the int casts
    // below stay in range.
    if (left < -kFar || top < -kFar || right > kFar || bottom > kFar)
        return scissor;
    // One pixel is added on the left and top, and the right and bottom get a margin of two: for x
    // between 10.5 and 20.2 the box spans 9 to 23.
    const TRect box(static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                    static_cast<int>(std::ceil(right)) + 2,
                    static_cast<int>(std::ceil(bottom)) + 2);
    return Cut(box, scissor);
}

void TDrawList::AddVertices(TPrimitiveType type, const TDeviceState& state, const TSurface* texture,
                            bool textureHasAlpha, const std::vector<TRasterVertex>& vertices,
                            const uint16_t* indices, int drawCount, const TRect& scissor)
{
    TDraw draw = Start(state, texture, textureHasAlpha);
    draw.type = type;
    // first and count index the draw's vertices within the shared array; firstIndex is recorded
    // even for an unindexed draw.
    draw.first = static_cast<uint32_t>(mVertices.size());
    draw.count = static_cast<uint32_t>(vertices.size());
    mVertices.insert(mVertices.end(), vertices.begin(), vertices.end());
    draw.indexed = indices != nullptr;
    draw.firstIndex = static_cast<uint32_t>(mIndices.size());
    if (indices != nullptr)
        mIndices.insert(mIndices.end(), indices, indices + drawCount);
    // drawCount is the number of indices for an indexed draw; otherwise it is whatever the caller
    // passed in.
    draw.drawCount = drawCount;
    draw.bounds = VertexBounds(vertices, scissor);
    mDraws.push_back(draw);
}

void TDrawList::AddSpans(const TDeviceState& state, const TSurface* texture, bool textureHasAlpha,
                         const TDeviceSpan* spans, int count, const TRect& box,
                         const TRect& scissor)
{
    TDraw draw = Start(state, texture, textureHasAlpha);
    draw.spans = true;
    draw.first = static_cast<uint32_t>(mSpans.size());
    draw.count = static_cast<uint32_t>(count);
    // The spans are copied in one block, which is possible because TDeviceSpan is trivial.
    mSpans.insert(mSpans.end(), spans, spans + count);
    draw.drawCount = count;
    TRect bounds = box;
    // Short spans are blended in windows of eight pixels (the others left as they are).
    bounds.right += 8;
    draw.bounds = Cut(bounds, scissor);
    mDraws.push_back(draw);
}

bool TDrawList::IsSame(size_t index, const TDrawList& other, size_t otherIndex) const
{
    const TDraw& a = mDraws[index];
    const TDraw& b = other.mDraws[otherIndex];
    // Cheap field checks come first; states are compared by their contents because the two lists
    // number their states independently.
    if (a.spans != b.spans || a.type != b.type || a.texture != b.texture ||
        !(a.textureVersion == b.textureVersion) || a.textureHasAlpha != b.textureHasAlpha ||
        a.count != b.count || a.indexed != b.indexed || a.drawCount != b.drawCount ||
        a.bounds.left != b.bounds.left || a.bounds.top != b.bounds.top ||
        a.bounds.right != b.bounds.right || a.bounds.bottom != b.bounds.bottom ||
        !SameDrawingStates(mStates[a.state], other.mStates[b.state]))
        return false;
    if (a.spans)
        return std::equal(&mSpans[a.first], &mSpans[a.first] + a.count, &other.mSpans[b.first],
                          SameSpan);
    // Indices are compared only for indexed draws, and over drawCount entries.
    if (a.indexed && !std::equal(&mIndices[a.firstIndex], &mIndices[a.firstIndex] + a.drawCount,
                                 &other.mIndices[b.firstIndex]))
        return false;
    return std::equal(&mVertices[a.first], &mVertices[a.first] + a.count, &other.mVertices[b.first],
                      SameVertex);
}
