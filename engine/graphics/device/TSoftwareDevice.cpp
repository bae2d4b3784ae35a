/*
 * Draws primitives and span lists into the render target in software, and can record them into a
 * draw list first. Each draw call first fills mVertices: lit vertices go through world × view ×
 * projection and the viewport, while screen vertices are copied as they are. Draw then binds the
 * texture, compiles the pipeline for the current state and has Assemble cut the indices into
 * points, lines and triangles for a TRasterizer; span lists skip the rasterizer. While recording,
 * a call is added to the recorder's list and drawn at once only when the recorder draws through.
 * Replay later plays a list back under a clip, taking each draw's own state and restoring the live
 * state and texture at the end.
 */
#include "engine/graphics/device/TSoftwareDevice.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/device/TRasterizer.h"
#include "engine/graphics/device/TSpanKernels.h"
#include "engine/graphics/device/TSurface.h"

#include <algorithm>

namespace {

// The box of count spans (at least one), empty ones included: rows top .. bottom - 1,
// columns left .. right - 1.
TRect SpanBox(const TDeviceSpan* spans, int count)
{
    int32_t box[4];
    // The kernel fills the four bounds of all the spans in one pass; the last one is raised by one
    // so that the rectangle excludes its end.
    TSpanKernels::Get().spanBounds(spans, count, box);
    return TRect(box[0], box[1], box[2], box[3] + 1);
}

// (x, y, z, 1) x m as doubles: x, y and w of the result.
void TransformPoint(const double m[4][4], double x, double y, double z, double out[3])
{
    // Column 2 (z) is skipped because only the screen position and w are used. With the identity
    // matrix the result is (x, y, 1).
    const int columns[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const int c = columns[i];
        out[i] = x * m[0][c] + y * m[1][c] + z * m[2][c] + m[3][c];
    }
}

void ToDoubles(const TMat4& m, double out[4][4])
{
    for (int row = 0; row < 4; ++row) {
        const TVec4& r = m.Row(row);
        out[row][0] = r.x;
        out[row][1] = r.y;
        out[row][2] = r.z;
        out[row][3] = r.w;
    }
}

void Multiply(const double a[4][4], const double b[4][4], double out[4][4])
{
    // Rows times columns, for row vectors: (x, y, z, 1) × a × b. out must be a different array
    // from a and b, because each entry is written while a's row is still being read.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            out[row][col] = a[row][0] * b[0][col] + a[row][1] * b[1][col] + a[row][2] * b[2][col] +
                            a[row][3] * b[3][col];
}

bool SameMatrix(const TMat4& a, const TMat4& b)
{
    for (int row = 0; row < 4; ++row) {
        const TVec4& x = a.Row(row);
        const TVec4& y = b.Row(row);
        // The comparison is exact, so a NaN entry never matches and the cached product is then
        // rebuilt on every call.
        if (x.x != y.x || x.y != y.y || x.z != y.z || x.w != y.w)
            return false;
    }
    return true;
}

// The fewest vertices that make one primitive; Draw and DrawVertices skip any call with fewer.
// Strips, fans and lists of triangles all need 3.
int VerticesPerPrimitive(TPrimitiveType type)
{
    switch (type) {
    case TPrimitiveType::PointList:
        return 1;
    case TPrimitiveType::LineList:
    case TPrimitiveType::LineStrip:
        return 2;
    default:
        return 3;
    }
}

} // namespace

TSoftwareDevice::TSoftwareDevice()
    : mRecorder([this](const TDrawList& list, const TRect& clip) { Replay(list, clip); })
{
}

void TSoftwareDevice::SetRenderTarget(TSurface* target)
{
    // Only a change of target stops a recording; setting the same target again keeps it running.
    if (target != mTarget)
        mRecorder.Stop();
    mTarget = target;
}

void TSoftwareDevice::BeginFrame()
{
    mRecorder.Begin(mTarget);
}

TRect TSoftwareDevice::EndFrame()
{
    return mRecorder.End();
}

void TSoftwareDevice::Replay(const TDrawList& list, const TRect& clip)
{
    // The caller's state and texture are saved because each draw of the list overwrites them.
    // mVertices is not restored.
    const TDeviceState live = mState;
    const TSurface* liveTexture = mTexture;
    const bool liveHasAlpha = mTextureHasAlpha;
    // mClipped makes CutScissor trim rows to the clip, while the pipeline's clip trims columns.
    mClip = clip;
    mClipped = true;
    mPipeline.SetClip(clip);
    for (size_t i = 0; i < list.GetSize(); ++i) {
        const TDrawList::TDraw& draw = list.GetDraw(i);
        TRect reach;
        reach.Intersect(draw.bounds, clip);
        // A draw whose bounds miss the clip is skipped before its state is loaded.
        if (reach.IsEmpty())
            continue;
        mState = list.GetState(draw);
        mTexture = draw.texture;
        mTextureHasAlpha = draw.textureHasAlpha;
        if (draw.spans) {
            DrawSpansNow(list.GetSpans(draw), draw.drawCount,
                         SpanBox(list.GetSpans(draw), draw.drawCount));
            continue;
        }
        const TRasterVertex* vertices = list.GetVertices(draw);
        // The recorded vertices are copied into mVertices, because Fetch and Draw read only from
        // there.
        mVertices.assign(vertices, vertices + draw.count);
        Draw(draw.type, list.GetIndices(draw), draw.drawCount);
    }
    mPipeline.ClearClip();
    mClipped = false;
    mState = live;
    mTexture = liveTexture;
    mTextureHasAlpha = liveHasAlpha;
}

void TSoftwareDevice::SetTexture(const TSurface* texture, bool hasAlpha)
{
    mTexture = texture;
    mTextureHasAlpha = hasAlpha;
}

void TSoftwareDevice::Transform(const TLitVertex* vertices, int count)
{
    // The product is kept while the three matrices stay (2D drawing sets the same
    // projection before every draw).
    if (!mHasTransform || !SameMatrix(mWorld, mState.world) || !SameMatrix(mView, mState.view) ||
        !SameMatrix(mProjection, mState.projection)) {
        double world[4][4], view[4][4], projection[4][4], worldView[4][4];
        ToDoubles(mState.world, world);
        ToDoubles(mState.view, view);
        ToDoubles(mState.projection, projection);
        Multiply(world, view, worldView);
        Multiply(worldView, projection, mTransform);
        mWorld = mState.world;
        mView = mState.view;
        mProjection = mState.projection;
        mHasTransform = true;
    }
    const double(&matrix)[4][4] = mTransform;
    const TViewport& vp = mState.viewport;
    mVertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TLitVertex& in = vertices[i];
        TRasterVertex& out = mVertices[static_cast<size_t>(i)];
        double p[3];
        TransformPoint(matrix, in.x, in.y, in.z, p);
        // Only w == 0 drops a vertex here. Positions that are too far away or NaN are dropped
        // later by the rasterizer's Snap.
        out.valid = p[2] != 0.0;
        if (out.valid) {
            // The viewport maps x/w from -1..1 to vp.x .. vp.x + width, and flips y so that +1 is
            // the top. Example: x/w = 0 and y/w = 0 in a 640×480 viewport at the origin gives
            // (320, 240).
            out.x = static_cast<float>(vp.x + (p[0] / p[2] + 1.0) * vp.width / 2.0);
            out.y = static_cast<float>(vp.y + (1.0 - p[1] / p[2]) * vp.height / 2.0);
        }
        out.diffuse = in.diffuse;
        out.u = in.u;
        out.v = in.v;
    }
}

void TSoftwareDevice::Transform(const TScreenVertex* vertices, int count)
{
    mVertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TScreenVertex& in = vertices[i];
        // Screen vertices are already in pixels, so they are always valid.
        mVertices[static_cast<size_t>(i)] = {in.x, in.y, in.diffuse, in.u, in.v, true};
    }
}

void TSoftwareDevice::DrawPrimitive(TPrimitiveType type, const TLitVertex* vertices, int count)
{
    // A null index list makes Fetch use each position as its own index.
    DrawVertices(type, vertices, count, nullptr, count);
}

void TSoftwareDevice::DrawPrimitive(TPrimitiveType type, const TScreenVertex* vertices, int count)
{
    DrawVertices(type, vertices, count, nullptr, count);
}

void TSoftwareDevice::DrawIndexedPrimitive(TPrimitiveType type, const TLitVertex* vertices,
                                           int vertexCount, const uint16_t* indices, int indexCount)
{
    // An indexed draw without indices draws nothing.
    if (indices != nullptr)
        DrawVertices(type, vertices, vertexCount, indices, indexCount);
}

void TSoftwareDevice::DrawIndexedPrimitive(TPrimitiveType type, const TScreenVertex* vertices,
                                           int vertexCount, const uint16_t* indices, int indexCount)
{
    if (indices != nullptr)
        DrawVertices(type, vertices, vertexCount, indices, indexCount);
}

template <class TVertex>
void TSoftwareDevice::DrawVertices(TPrimitiveType type, const TVertex* vertices, int vertexCount,
                                   const uint16_t* indices, int count)
{
    if (vertices == nullptr || vertexCount <= 0 || count <= 0)
        return;
    // Before the vertices are made: a recording stopped here draws what it holds first.
    mRecorder.Watch(mTexture);
    Transform(vertices, vertexCount);
    TRect scissor;
    if (mRecorder.IsRecording()) {
        // The list receives the transformed vertices and the raw indices together with the
        // scissor, and only when the scissor is not empty.
        if (count >= VerticesPerPrimitive(type) && CutScissor(scissor))
            mRecorder.GetList().AddVertices(type, mState, mTexture, mTextureHasAlpha, mVertices,
                                            indices, count, scissor);
        if (!mRecorder.IsDrawingThrough())
            return;
        // own stays alive for the whole of Draw, so the immediate drawing runs inside it.
        const TDrawRecorder::TOwnWrites own(mRecorder);
        Draw(type, indices, count);
        return;
    }
    Draw(type, indices, count);
}

bool TSoftwareDevice::CutScissor(TRect& scissor) const
{
    if (mTarget == nullptr)
        return false;
    const TViewport& vp = mState.viewport;
    // The viewport is cut to the target's bounds. Without a target nothing can be drawn.
    scissor.Intersect(TRect(vp.x, vp.y, vp.x + vp.width, vp.y + vp.height), mTarget->GetBounds());
    // A clip cuts the rows here and the columns in the pipeline, which steps each span's
    // attributes from its own start.
    if (mClipped) {
        scissor.top = std::max(scissor.top, mClip.top);
        scissor.bottom = std::min(scissor.bottom, mClip.bottom);
    }
    return !scissor.IsEmpty();
}

bool TSoftwareDevice::Prepare(TRect& scissor)
{
    if (!CutScissor(scissor))
        return false;
    // The sampler must be bound before Compile, which takes it along with the state and the
    // target.
    mSampler.Bind(mTexture, mTextureHasAlpha);
    return mPipeline.Compile(mState, mSampler, *mTarget);
}

void TSoftwareDevice::Draw(TPrimitiveType type, const uint16_t* indices, int count)
{
    TRect scissor;
    if (count < VerticesPerPrimitive(type) || !Prepare(scissor))
        return;
    // A new rasterizer is made for each draw, carrying that draw's scissor, cull mode and shade
    // mode.
    TRasterizer rasterizer(mPipeline, scissor, mState.cullMode, mState.shadeMode);
    Assemble(rasterizer, scissor, type, indices, count);
}

void TSoftwareDevice::DrawSpans(const TDeviceSpan* spans, int count)
{
    if (spans == nullptr || count <= 0)
        return;
    mRecorder.Watch(mTexture);
    // Taken once for the list and the drawing (text: fifty spans a glyph).
    const TRect box = SpanBox(spans, count);
    TRect scissor;
    if (mRecorder.IsRecording()) {
        if (CutScissor(scissor))
            mRecorder.GetList().AddSpans(mState, mTexture, mTextureHasAlpha, spans, count, box,
                                         scissor);
        if (!mRecorder.IsDrawingThrough())
            return;
        const TDrawRecorder::TOwnWrites own(mRecorder);
        DrawSpansNow(spans, count, box);
        return;
    }
    DrawSpansNow(spans, count, box);
}

void TSoftwareDevice::DrawSpansNow(const TDeviceSpan* spans, int count, const TRect& box)
{
    TRect scissor;
    if (Prepare(scissor))
        DrawPreparedSpans(spans, count, box, scissor);
}

// spans must hold at least one span, because spans[0] is read without a check.
void TSoftwareDevice::DrawPreparedSpans(const TDeviceSpan* spans, int count, const TRect& box,
                                        const TRect& scissor)
{
    // The first colour makes the pipeline ready for runs (their masks do not depend on
    // the colour); after that only spans drawn on their own need theirs.
    mPipeline.SetFlatColor(spans[0].colour);
    // Where a clear pixel leaves the target as it is, the kernel for spans of flat colours
    // takes them all (text: a pixel or two a span, fifty spans a glyph).
    if (mPipeline.LeavesClearPixels() && mPipeline.DrawFlatSpans(spans, count, box, scissor))
        return;
    // Else, where flat colours reach the blend as they are, spans that continue one
    // another along a row are blended as one run of colours.
    constexpr int kRun = 64;
    uint32_t run[kRun];
    int runLength = 0;
    int runRow = 0;
    int runX = 0;
    uint32_t colour = spans[0].colour;
    const bool runs = mPipeline.CanDrawColors();
    const auto flush = [&] {
        if (runLength == 0)
            return;
        // A run goes out as one call with one colour per pixel, starting at (runRow, runX).
        mPipeline.DrawColors(runRow, runX, run, runLength);
        runLength = 0;
    };
    for (int i = 0; i < count; ++i) {
        const TDeviceSpan& span = spans[i];
        if (span.row < scissor.top || span.row >= scissor.bottom)
            continue;
        const int x0 = std::max(span.x0, scissor.left);
        const int x1 = std::min(span.x1, scissor.right);
        if (x0 >= x1)
            continue;
        // When runs are not available, or a span is wider than the buffer, the span is drawn
        // alone. The flat colour is reset only when it changes.
        if (!runs || x1 - x0 > kRun) {
            flush();
            if (span.colour != colour) {
                mPipeline.SetFlatColor(span.colour);
                colour = span.colour;
            }
            mPipeline.DrawSpan(span.row, x0, x1);
            continue;
        }
        const int runEnd = runX + runLength;
        // A span joins the run only if it is on the same row, starts where the run ends, and still
        // fits in the buffer. Example: a run at x 10 with length 3 takes a span from 13 to 15 (new
        // length 5), but a span starting at 14 flushes the run and starts a new one.
        const bool joins = span.row == runRow && x1 - runX <= kRun && x0 == runEnd;
        if (runLength > 0 && !joins)
            flush();
        if (runLength == 0) {
            runRow = span.row;
            runX = x0;
        }
        for (int x = x0; x < x1; ++x)
            run[runLength++] = span.colour;
    }
    flush();
}

bool TSoftwareDevice::Fetch(const uint16_t* indices, int position, const TRasterVertex*& vertex)
{
    // A 16-bit index is widened to size_t and checked against the vertex count, so it can never
    // read past mVertices.
    const size_t index = indices != nullptr ? indices[position] : static_cast<size_t>(position);
    if (index < mVertices.size()) {
        vertex = &mVertices[index];
        return true;
    }
    // The flag means only the first bad index is logged while it stays set; later ones are skipped
    // silently.
    if (!mReportedBadIndex) {
        TraceLog("graphics: device: index %zu beyond %zu vertices; its primitive is skipped", index,
                 mVertices.size());
        mReportedBadIndex = true;
    }
    return false;
}

void TSoftwareDevice::DrawLineSpans(TRasterizer& rasterizer, const TRect& scissor,
                                    const uint16_t* indices, int count)
{
    // Text drawn as lines: a pixel or a few a line, one colour each. As spans they go to
    // the kernels by the batch instead of through the pipeline line by line; the pixels
    // and values are the same (DrawSpans).
    constexpr int kBatch = 256;
    TDeviceSpan batch[kBatch];
    int batched = 0;
    const auto flush = [&] {
        if (batched > 0)
            DrawPreparedSpans(batch, batched, SpanBox(batch, batched), scissor);
        batched = 0;
    };
    const TRasterVertex* a = nullptr;
    const TRasterVertex* b = nullptr;
    for (int i = 0; i + 1 < count; i += 2) {
        if (!Fetch(indices, i, a) || !Fetch(indices, i + 1, b))
            continue;
        // RowSpan writes straight into the next free slot. An empty span leaves batched unchanged,
        // so the next line reuses that slot.
        TDeviceSpan& span = batch[batched];
        if (!rasterizer.RowSpan(*a, *b, span)) {
            // Spans already batched are drawn before the line, so pixels are written in the same
            // order as the calls.
            flush();
            rasterizer.DrawLine(*a, *b);
            continue;
        }
        if (span.x0 < span.x1 && ++batched == kBatch)
            flush();
    }
    flush();
}

void TSoftwareDevice::Assemble(TRasterizer& rasterizer, const TRect& scissor, TPrimitiveType type,
                               const uint16_t* indices, int count)
{
    const TRasterVertex* a = nullptr;
    const TRasterVertex* b = nullptr;
    const TRasterVertex* c = nullptr;
    const TRasterVertex* d = nullptr;
    switch (type) {
    case TPrimitiveType::PointList:
        for (int i = 0; i < count; ++i)
            if (Fetch(indices, i, a))
                rasterizer.DrawPoint(*a);
        return;
    case TPrimitiveType::LineList:
        // The span path is used only when the pipeline can take runs of colours.
        if (mPipeline.CanDrawColors()) {
            DrawLineSpans(rasterizer, scissor, indices, count);
            return;
        }
        for (int i = 0; i + 1 < count; i += 2)
            if (Fetch(indices, i, a) && Fetch(indices, i + 1, b))
                rasterizer.DrawLine(*a, *b);
        return;
    case TPrimitiveType::LineStrip:
        for (int i = 0; i + 1 < count; ++i)
            if (Fetch(indices, i, a) && Fetch(indices, i + 1, b))
                rasterizer.DrawLine(*a, *b);
        return;
    case TPrimitiveType::TriangleList:
        // Triangles are taken two at a time so that DrawTrianglePair can merge a quad. Example:
        // with 9 indices, 0..5 go as a pair and 6..8 go alone.
        for (int i = 0; i + 2 < count; i += 3) {
            const TRasterVertex* first[3];
            if (!Fetch(indices, i, first[0]) || !Fetch(indices, i + 1, first[1]) ||
                !Fetch(indices, i + 2, first[2]))
                continue;
            const TRasterVertex* second[3];
            if (i + 5 < count && Fetch(indices, i + 3, second[0]) &&
                Fetch(indices, i + 4, second[1]) && Fetch(indices, i + 5, second[2])) {
                rasterizer.DrawTrianglePair(first, second);
                // Together with the loop's step of 3, this moves past both triangles. If fetching
                // the second triangle fails, it is retried as the first triangle on the next pass.
                i += 3;
                continue;
            }
            rasterizer.DrawTriangle(*first[0], *first[1], *first[2]);
        }
        return;
    case TPrimitiveType::TriangleStrip:
        // Every other triangle turns the other way; its last two vertices are swapped to
        // keep one orientation (and its first vertex first).
        for (int i = 0; i + 2 < count; ++i)
            if (Fetch(indices, i, a) && Fetch(indices, i + 1, b) && Fetch(indices, i + 2, c)) {
                // Even triangles keep their order; odd ones swap their last two vertices.
                if (i % 2 == 0)
                    rasterizer.DrawTriangle(*a, *b, *c);
                else
                    rasterizer.DrawTriangle(*a, *c, *b);
            }
        return;
    case TPrimitiveType::TriangleFan:
        // A fan of exactly four vertices is a quad, which DrawQuad may fill as one parallelogram.
        // If any fetch fails, the loop below draws whichever triangles it can.
        if (count == 4 && Fetch(indices, 0, a) && Fetch(indices, 1, b) && Fetch(indices, 2, c) &&
            Fetch(indices, 3, d)) {
            rasterizer.DrawQuad(*a, *b, *c, *d);
            return;
        }
        for (int i = 1; i + 1 < count; ++i)
            if (Fetch(indices, 0, a) && Fetch(indices, i, b) && Fetch(indices, i + 1, c))
                rasterizer.DrawTriangle(*a, *b, *c);
        return;
    }
}
