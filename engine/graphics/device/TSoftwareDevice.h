#pragma once

// The software device: a rasteriser standing where a 3D device stood under the display
// handler. It draws into one 32-bit surface (the render target: the back buffer) with
// the states of its state block, which keep their values until they are set again.
//
// Vertices: untransformed ones (TLitVertex) go through world x view x projection
// (row vectors), are divided by w and mapped into the viewport (X = x + (ndcX + 1) *
// width / 2, Y = y + (1 - ndcY) * height / 2); pre-transformed ones (TScreenVertex) are
// target pixels as they stand. Either kind is cut to the viewport (itself cut to the
// target); an empty viewport draws nothing. Pixel centres lie at integer coordinates.
//
// Primitives: see TRasterizer; shading: TPixelPipeline, TTexelSampler and TSpanBlender.
// Indexed primitives with an index beyond the vertices are skipped (logged once per
// device).
//
// Frames: between BeginFrame and EndFrame the draws into the render target are recorded
// (TDrawRecorder) and drawn at EndFrame, only where they differ from the last frame's.
// Main thread only.

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/device/TDeviceSpan.h"
#include "engine/graphics/device/TDeviceState.h"
#include "engine/graphics/device/TDrawRecorder.h"
#include "engine/graphics/device/TLitVertex.h"
#include "engine/graphics/device/TPixelPipeline.h"
#include "engine/graphics/device/TPrimitiveType.h"
#include "engine/graphics/device/TRasterVertex.h"
#include "engine/graphics/device/TScreenVertex.h"
#include "engine/graphics/device/TTexelSampler.h"

#include <cstdint>
#include <vector>

class TRasterizer;
class TSurface;

class TSoftwareDevice
{
public:
    TSoftwareDevice();
    TSoftwareDevice(const TSoftwareDevice&) = delete;
    TSoftwareDevice& operator=(const TSoftwareDevice&) = delete;

    TDeviceState& State() { return mState; }
    const TDeviceState& State() const { return mState; }

    // The surface drawn into; null draws nothing. The device keeps the pointer.
    void SetRenderTarget(TSurface* target);
    TSurface* GetRenderTarget() const { return mTarget; }

    // Texture stage 0. Null unbinds: the texture then reads as opaque white. Without
    // hasAlpha every texel reads alpha 255. The device keeps the pointer.
    void SetTexture(const TSurface* texture, bool hasAlpha);
    const TSurface* GetTexture() const { return mTexture; }

    void DrawPrimitive(TPrimitiveType type, const TLitVertex* vertices, int count);
    void DrawPrimitive(TPrimitiveType type, const TScreenVertex* vertices, int count);
    void DrawIndexedPrimitive(TPrimitiveType type, const TLitVertex* vertices, int vertexCount,
                              const uint16_t* indices, int indexCount);
    void DrawIndexedPrimitive(TPrimitiveType type, const TScreenVertex* vertices, int vertexCount,
                              const uint16_t* indices, int indexCount);
    // Spans of one colour each in target pixels, cut to the viewport: the same pixels and
    // values as a line list of pre-transformed vertices (x0, row) - (x1, row) in the
    // span's colour with texture coordinates 0, without vertices (text draws so).
    void DrawSpans(const TDeviceSpan* spans, int count);

    // A frame of the render target: its draws are recorded until EndFrame, which draws
    // them where they differ from the last frame's and answers that rectangle of the
    // target (the whole target when the last frame cannot be vouched for, empty when
    // nothing changed).
    void BeginFrame();
    TRect EndFrame();
    // Draws what the frame has recorded so far and the rest of it straight (someone reads
    // the target); the next frame is drawn whole.
    void FlushFrame() { mRecorder.Stop(); }
    // The target no longer holds what the last frame drew (its size, a reset).
    void ForgetFrame() { mRecorder.Forget(); }

private:
    template <class TVertex>
    void DrawVertices(TPrimitiveType type, const TVertex* vertices, int vertexCount,
                      const uint16_t* indices, int count);
    void Transform(const TLitVertex* vertices, int count);
    void Transform(const TScreenVertex* vertices, int count);
    // Draws mVertices, taken in index order (or in order when indices is null).
    // The scissor (viewport cut to the target), the sampler and the pipeline for a draw;
    // false when nothing can be drawn.
    bool Prepare(TRect& scissor);
    // The viewport cut to the target (and to the rows of a clip); false when empty.
    bool CutScissor(TRect& scissor) const;
    void Draw(TPrimitiveType type, const uint16_t* indices, int count);
    // box: the spans' (SpanBox).
    void DrawSpansNow(const TDeviceSpan* spans, int count, const TRect& box);
    // DrawSpansNow once the pipeline is compiled for the draw, with its scissor.
    void DrawPreparedSpans(const TDeviceSpan* spans, int count, const TRect& box,
                           const TRect& scissor);
    // A line list where the pipeline takes flat colours as they are: the lines along one
    // row in one colour are drawn as spans, a batch at a time, the others one by one.
    void DrawLineSpans(TRasterizer& rasterizer, const TRect& scissor, const uint16_t* indices,
                       int count);
    // Draws the list's draws that reach clip, cut to it (with their states and textures).
    void Replay(const TDrawList& list, const TRect& clip);
    bool Fetch(const uint16_t* indices, int position, const TRasterVertex*& vertex);
    void Assemble(TRasterizer& rasterizer, const TRect& scissor, TPrimitiveType type,
                  const uint16_t* indices, int count);

    TDeviceState mState;
    TSurface* mTarget = nullptr;
    const TSurface* mTexture = nullptr;
    bool mTextureHasAlpha = false;
    TTexelSampler mSampler;
    TPixelPipeline mPipeline;
    std::vector<TRasterVertex> mVertices;
    // world x view x projection, for the matrices it was made of.
    bool mHasTransform = false;
    TMat4 mWorld;
    TMat4 mView;
    TMat4 mProjection;
    double mTransform[4][4] = {};
    bool mReportedBadIndex = false;
    // Where draws may change the target (the whole plane but while replaying).
    TRect mClip;
    bool mClipped = false;
    TDrawRecorder mRecorder;
};
