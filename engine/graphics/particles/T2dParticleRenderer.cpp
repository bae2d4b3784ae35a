/*
 * Turns each particle record into a textured quad in a vertex buffer shared by every
 * T2dParticleRenderer, then hands the whole set to the live TRenderer in one Draw. Each record
 * gives the quad's position, up vector, scale, colour and frame at the offsets below. The four
 * corners are rotated by the up vector, the colour is packed into a 32-bit ARGB diffuse, and the
 * corners are mapped onto the texture's picture or the animated frame's rectangle. Indexed drawing
 * writes 4 vertices a particle and reuses one index pattern in batches that fit 16-bit indices,
 * while non-indexed drawing writes 6. A count of renderers decides when the shared buffers are
 * freed.
 */
#include "engine/graphics/particles/T2dParticleRenderer.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/TVertexArray.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/particles/TParticleView.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Record offsets of the renderer's attributes.
enum : int
{
    kPositionX = 0,
    kPositionY = 1,
    kUpX = 2,
    kUpY = 3,
    kScale = 4,
    kRed = 5,
    // The colour runs from kRed to kAlpha (offsets 5 to 8), so p + kRed is read as r, g, b, a.
    kAlpha = 8,
    kFrame = 9,
};

// A 16-bit index reaches 65536 vertices: the most quads one indexed batch can draw.
constexpr int kMaxBatchQuads = 65536 / 4;

struct TCorner
{
    float x, y; // around the centre, in quad sizes
    float u, v; // across the texture rectangle
};

constexpr TCorner kCorners[4] = {{-0.5f, -0.5f, 0.0f, 0.0f},
                                 {0.5f, -0.5f, 1.0f, 0.0f},
                                 {-0.5f, 0.5f, 0.0f, 1.0f},
                                 {0.5f, 0.5f, 1.0f, 1.0f}};
// The two triangles of a quad, as corners.
constexpr int kTriangleCorners[6] = {0, 1, 2, 1, 3, 2};

struct TSharedBuffers
{
    std::vector<TLitVertex> vertices;
    std::vector<uint16_t> indices;
    // The number of live renderers; the destructor frees the buffers when it reaches zero.
    int renderers = 0;
};

TSharedBuffers& Buffers()
{
    static TSharedBuffers buffers;
    return buffers;
}

// Room for count particles of perParticle vertices, and (indexed) the indices of the
// largest batch.
void EnsureBuffers(int count, int perParticle, bool indexed)
{
    TSharedBuffers& buffers = Buffers();
    const size_t needed = static_cast<size_t>(count) * static_cast<size_t>(perParticle);
    if (buffers.vertices.size() < needed) {
        TLitVertex blank;
        blank.reserved = 0.5f;
        blank.specular = 0xFFFFFFFFu;
        // Grows to twice the need so that it grows rarely. assign drops the old contents, which
        // Draw rewrites anyway, while reserved and specular keep these values because Draw never
        // writes them. For example, 100 indexed particles need 400 vertices and get 800.
        buffers.vertices.assign(needed * 2, blank);
    }
    // Index room for twice the particles, capped at one batch. For example, 100 particles give 200
    // quads and 1200 indices, and quad 1 gives 4,5,6,5,7,6.
    const size_t quads = std::min<size_t>(static_cast<size_t>(count) * 2, kMaxBatchQuads);
    // The index list only grows, and every batch reuses it from the start.
    if (!indexed || buffers.indices.size() >= quads * 6)
        return;
    buffers.indices.resize(quads * 6);
    for (size_t quad = 0; quad < quads; ++quad)
        for (int i = 0; i < 6; ++i)
            buffers.indices[quad * 6 + static_cast<size_t>(i)] =
                static_cast<uint16_t>(quad * 4 + static_cast<size_t>(kTriangleCorners[i]));
}

// A colour channel as a byte: clamped to 0..1 (NaN as 0), times 255, truncated.
uint32_t ChannelByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    // For example, 0.5 gives 127 (127.5 truncated) and 1.2 gives 255.
    return value >= 1.0f ? 255u : static_cast<uint32_t>(value * 255.0f);
}

uint32_t Diffuse(const float* colour, float opacity)
{
    const uint32_t alpha = ChannelByte(colour[3]);
    // Opacity scales only the alpha byte. Alpha 1.0 and opacity 0.5 give 127 from 127.5.
    return static_cast<uint32_t>(static_cast<float>(alpha) * opacity) << 24 |
           ChannelByte(colour[0]) << 16 | ChannelByte(colour[1]) << 8 | ChannelByte(colour[2]);
}

// The texture rectangle of a particle, in texture coordinates.
struct TTexRect
{
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
};

TTexRect PictureRect(const TTexture* texture)
{
    TTexRect rect;
    int width = 0;
    int height = 0;
    if (texture != nullptr)
        texture->GetSurfaceSize(width, height);
    if (width > 0 && height > 0) {
        // The picture, not the whole power-of-two surface it lies on.
        rect.right = static_cast<float>(texture->GetData().GetImageWidth()) / width;
        rect.bottom = static_cast<float>(texture->GetData().GetImageHeight()) / height;
    }
    return rect;
}

TTexRect FrameRect(const TAnimatedTexture& animation, float frame)
{
    int index = -1;
    // A frame value that does not fit an int asks for frame -1.
    if (!TruncateToInt(frame, index))
        index = -1;
    const TRect pixels = animation.GetFrameRect(index);
    int width = 0;
    int height = 0;
    animation.GetSurfaceSize(width, height);
    if (width <= 0 || height <= 0)
        return TTexRect{0, 0, 0, 0};
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return TTexRect{pixels.left / w, pixels.top / h, pixels.right / w, pixels.bottom / h};
}

} // namespace

T2dParticleRenderer::T2dParticleRenderer()
{
    ++Buffers().renderers;
    // Any setting text that atof reads as nonzero selects non-indexed drawing; text that is not a
    // number reads as 0.
    mNonIndexed = std::atof(GetConfig("brokenindexedverts", "0").CStr()) != 0.0;
}

T2dParticleRenderer::~T2dParticleRenderer()
{
    TSharedBuffers& buffers = Buffers();
    if (--buffers.renderers == 0) {
        // Swapping with empty vectors releases their memory, which clear would keep.
        std::vector<TLitVertex>().swap(buffers.vertices);
        std::vector<uint16_t>().swap(buffers.indices);
    }
}

void T2dParticleRenderer::SetTexture(std::shared_ptr<TTexture> texture)
{
    mTexture = std::move(texture);
    // A null texture keeps the previous base size.
    if (mTexture)
        mTextureSize = TVec2(static_cast<float>(mTexture->GetWidth()),
                             static_cast<float>(mTexture->GetHeight()));
}

void T2dParticleRenderer::SetOption(const TString& name, const float values[4])
{
    if (!(name == TString("blendmode")))
        return;
    int number = -1;
    const std::optional<TBlendMode> mode =
        TruncateToInt(values[0], number) ? BlendModeFromNumber(number) : std::nullopt;
    if (!mode) {
        TraceLog(kBadBlendModeLog, static_cast<double>(values[0]), static_cast<int>(mBlendMode));
        return;
    }
    mBlendMode = *mode;
}

void T2dParticleRenderer::Draw(const TVec3& position, float opacity,
                               std::span<float* const> particles)
{
    TRenderer* live = TRenderer::Get();
    if (particles.empty() || live == nullptr)
        return;
    TRenderer& renderer = *live;
    const int count = static_cast<int>(particles.size());
    const int perParticle = mNonIndexed ? 6 : 4;
    // Sizes the shared buffers before the loop writes count x perParticle vertices from their
    // start.
    EnsureBuffers(count, perParticle, !mNonIndexed);
    renderer.SetTexture(mTexture);
    renderer.SetBlendMode(mBlendMode);

    // Shifts every quad by half a pixel.
    const float originX = position.x - 0.5f;
    const float originY = position.y - 0.5f;
    // The clamp keeps the scaled alpha within 0..255.
    const float alphaScale = std::clamp(opacity, 0.0f, 1.0f);
    const TAnimatedTexture* animation = mTexture && mTexture->IsKindOf(TAnimatedTexture::ClassId())
                                            ? static_cast<const TAnimatedTexture*>(mTexture.get())
                                            : nullptr;
    // Computed once per draw and used for every particle when the texture is not animated.
    const TTexRect picture = PictureRect(mTexture.get());
    TLitVertex* vertex = Buffers().vertices.data();
    for (const float* p : particles) {
        const float sizeX = mTextureSize.x * p[kScale];
        const float sizeY = mTextureSize.y * p[kScale];
        const float centreX = p[kPositionX] + originX;
        const float centreY = p[kPositionY] + originY;
        const float upX = p[kUpX];
        const float upY = p[kUpY];
        const uint32_t diffuse = Diffuse(p + kRed, alphaScale);
        const TTexRect rect = animation != nullptr ? FrameRect(*animation, p[kFrame]) : picture;
        for (int i = 0; i < perParticle; ++i) {
            // Non-indexed drawing writes the six triangle corners directly; indexed drawing writes
            // corners 0..3 in order.
            const TCorner& corner = kCorners[mNonIndexed ? kTriangleCorners[i] : i];
            // With the default up (0, -1), corner (0.5, 0.5) lands at centre + (sizeX/2, sizeY/2),
            // upright. With up (1, 0), it lands at (centreX - sizeY/2, centreY + sizeX/2), a
            // quarter turn.
            vertex->x = centreX - upY * sizeX * corner.x - upX * sizeY * corner.y;
            vertex->y = centreY - upY * sizeY * corner.y + upX * sizeX * corner.x;
            vertex->z = position.z;
            vertex->diffuse = diffuse;
            vertex->u = rect.left + corner.u * (rect.right - rect.left);
            vertex->v = rect.top + corner.v * (rect.bottom - rect.top);
            ++vertex;
        }
    }

    TLitVertex* vertices = Buffers().vertices.data();
    if (mNonIndexed) {
        renderer.DrawVertices(TPrimitiveType::TriangleList, TVertexArray(vertices, count * 6));
    } else {
        // For example, 20000 particles draw 16384 quads, then 3616 quads starting at vertex 65536.
        // Each batch uses the same indices against its own vertex slice.
        for (int first = 0; first < count; first += kMaxBatchQuads) {
            const int quads = std::min(kMaxBatchQuads, count - first);
            renderer.DrawIndexedVertices(TPrimitiveType::TriangleList, Buffers().indices.data(),
                                         TVertexArray(vertices + first * 4, quads * 4), quads * 6);
        }
    }
    // Restores normal blending so drawing after the particles is not affected.
    renderer.SetBlendMode(kBlendNormal);
}
