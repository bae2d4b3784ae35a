/*
 * Implements the rasteriser that turns outlines into one-pixel spans. Begin sets the glyph origin
 * and locks any target texture. DrawGlyph either replays a glyph's cached span records or scans
 * the outline while recording it. Spans are coloured from the four per-buffer tables and collected
 * in a fixed batch; when the batch fills or on Flush, they go to TRenderer::DrawSpans or are
 * written into the locked pixels. Calibration draws test spans as device lines into a render
 * target, reads the pixels back and picks the span offsets that land exactly.
 */
#include "engine/graphics/vector/THvMiniVecDraw.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/math/TColor32.h"
#include "engine/graphics/TBlendMode.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/TVertexArray.h"

#include <algorithm>
#include <cmath>

namespace {

// Set by each constructor; the destructor clears it only when it still points at that object, so
// destroying the newest of two live rasterisers leaves Get returning null.
THvMiniVecDraw* sInstance = nullptr;

// Positions beyond these are far off any surface; keeping them there keeps the integer
// arithmetic of spans in range.
constexpr float kFarPixels = 1.0e7f;
// 2^26 quarter pixels is 2^24 pixels. A clamped position plus its phase, shifted and added to an
// origin of at most 1e7, stays far inside int range.
constexpr int kFarQuarters = 1 << 26;

// 128 tests of 4 columns each use 512 columns of the 800-wide target; only rows 0..3 are read
// back.
constexpr int kCalibrationTests = 128;
constexpr int kCalibrationWidth = 800;
constexpr int kCalibrationHeight = 512;

float Tame(float value)
{
    // NaN and infinities become 0; finite values are kept within ±1e7 pixels.
    return std::isfinite(value) ? std::clamp(value, -kFarPixels, kFarPixels) : 0.0f;
}

// A glyph is skipped when any float parameter is not finite; italic is a bool and needs no check.
bool IsFinite(const TScanParams& p)
{
    return std::isfinite(p.xScale) && std::isfinite(p.yScale) && std::isfinite(p.cosine) &&
           std::isfinite(p.sine) && std::isfinite(p.outlineWidth) && std::isfinite(p.boldWidth);
}

} // namespace

THvMiniVecDraw* THvMiniVecDraw::Get()
{
    return sInstance;
}

THvMiniVecDraw::THvMiniVecDraw(std::function<void()> onEnd) : mOnEnd(std::move(onEnd))
{
    sInstance = this;
}

THvMiniVecDraw::~THvMiniVecDraw()
{
    if (sInstance == this)
        sInstance = nullptr;
    // A target still locked when the rasteriser dies is unlocked before it is released, and onEnd
    // runs only after that.
    if (mTarget && mTargetPixels != nullptr)
        mTarget->Unlock();
    mTarget.reset();
    if (mOnEnd)
        mOnEnd();
}

void THvMiniVecDraw::SetScale(float x, float y)
{
    mParams.xScale = x;
    mParams.yScale = y;
}

void THvMiniVecDraw::SetRotation(float cosine, float sine)
{
    mParams.cosine = cosine;
    mParams.sine = sine;
}

void THvMiniVecDraw::SetStrokeWidths(float outline, float bold)
{
    mParams.outlineWidth = outline;
    mParams.boldWidth = bold;
}

void THvMiniVecDraw::SetItalic(bool italic)
{
    mParams.italic = italic;
}

void THvMiniVecDraw::SetTargetModes(bool copy, bool blend)
{
    mCopyMode = copy;
    mBlendMode = blend;
}

void THvMiniVecDraw::SetSlotColor(int slot, const TColor& colour, float alphaFactor)
{
    // The table index k is a coverage of k+1 sixteenths: weights run 16..256 up to index 15 and
    // 255 above. For alpha 255, index 7 gives 255*128/256 = 127, index 15 gives 255 and index 16
    // gives 254.
    const TColor32 packed(colour);
    const float scaled = static_cast<float>(packed.GetAlpha()) * alphaFactor;
    // An alpha factor above 1 (eased animations overshoot) saturates instead of wrapping.
    const uint32_t alpha =
        std::isfinite(scaled) ? static_cast<uint32_t>(std::clamp(scaled, 0.0f, 255.0f)) : 0;
    const uint32_t rgb = packed.GetValue() & 0x00FFFFFFu;
    // slot & 0xFF maps any int onto the 256 slots before choosing the shared buffer, so this call
    // overwrites the colours of every slot on that buffer.
    auto& table = mTables[static_cast<size_t>(TOutlineScanner::BufferOfSlot(slot & 0xFF))];
    for (uint32_t k = 0; k < 32; ++k) {
        const uint32_t weight = k < 16 ? 16 * (k + 1) : 255;
        table[k] = (alpha * weight / 256) << 24 | rgb;
    }
}

uint32_t THvMiniVecDraw::GetBufferColor(int buffer, int coverageIndex) const
{
    // Out-of-range arguments read as 0 instead of indexing past the tables.
    if (buffer < 0 || buffer >= TCoverageRows::kBuffers || coverageIndex < 0 || coverageIndex >= 32)
        return 0;
    return mTables[static_cast<size_t>(buffer)][static_cast<size_t>(coverageIndex)];
}

bool THvMiniVecDraw::Begin(float x, float y, std::shared_ptr<TTexture> target)
{
    x = Tame(x);
    y = Tame(y);
    // The integer origin truncates toward zero; the quarter-pixel phase is the remainder and is
    // negative for negative positions. For x = -0.3: origin 0, phase -1. DrawGlyph then floors -1
    // >> 2 to column -1 with key phase 3, i.e. -0.25 pixels.
    mOriginX = static_cast<int>(x);
    mOriginY = static_cast<int>(y);
    mPhaseX = static_cast<int>(4.0f * x) % 4;
    mPhaseY = static_cast<int>(4.0f * y) % 4;
    TRenderer* renderer = TRenderer::Get();
    if (!target && renderer != nullptr)
        renderer->SetTexture(nullptr);
    // Same destination: nothing is flushed. The result is true for the screen, and for a texture
    // only if its earlier lock succeeded.
    if (target == mTarget)
        return !mTarget || mTargetPixels != nullptr;
    // Pending spans must reach the old destination before the batch is reused for the new one.
    Flush();
    mTarget = std::move(target);
    if (!mTarget)
        return true;
    // On a failed lock mTarget stays set with null pixels; WriteBatchToTarget then drops every
    // span until a Flush or another Begin.
    if (!mTarget->Lock(mTargetPixels, mTargetPitch)) {
        mTargetPixels = nullptr;
        return false;
    }
    mTargetWidth = mTarget->GetWidth();
    mTargetHeight = mTarget->GetHeight();
    return true;
}

void THvMiniVecDraw::DrawGlyph(const uint8_t* outline, size_t size, int x, int y)
{
    if (!IsFinite(mParams))
        return;
    x = std::clamp(x, -kFarQuarters, kFarQuarters) + mPhaseX;
    y = std::clamp(y, -kFarQuarters, kFarQuarters) + mPhaseY;
    // The phase is added before the split, so the integer part carries into the column and x & 3
    // is always 0..3.
    mGlyphColumn = (x >> 2) + mOriginX; // >> rounds toward minus infinity
    mGlyphRow = (y >> 2) + mOriginY;
    TSpanCache::TKey key;
    key.outline = outline;
    // A null outline is keyed with size 0, so its size argument cannot split the cache.
    key.size = outline != nullptr ? size : 0;
    key.phaseX = x & 3;
    key.phaseY = y & 3;
    // The whole parameter set and both phases are part of the key, so a glyph drawn at another
    // scale, rotation, stroke width, italic or sub-pixel phase is scanned again.
    key.params = mParams;
    if (const TSpanRecord* records = mCache.Find(key)) {
        Replay(records);
        return;
    }
    mCache.Begin(key);
    // While set, OnSpan also appends each span to the cache entry opened by mCache.Begin, which
    // End then closes.
    mRecording = true;
    mScanner.Scan(key.outline, key.size, mParams, key.phaseX, key.phaseY, *this);
    mRecording = false;
    mCache.End();
}

void THvMiniVecDraw::OnSpan(const TSpanRecord& span)
{
    if (mRecording)
        mCache.Append(span);
    Output(span);
}

void THvMiniVecDraw::OnDefineColor(int slot, uint8_t red, uint8_t green, uint8_t blue)
{
    TColor colour;
    // Colours defined inside an outline get full alpha and overwrite the whole buffer's table, as
    // SetSlotColor does.
    colour.SetFromBytes(red, green, blue, 255);
    SetSlotColor(slot, colour, 1.0f);
}

void THvMiniVecDraw::Replay(const TSpanRecord* records)
{
    // Warm text is all replays: the records go into the batch in one tight loop up to its
    // room, not by a call and a size check per span. A batch the loop fills is sent at
    // once, also when the glyph's last record took its last slot.
    // The glyph's place and the colours are read once: the stores into the batch could
    // otherwise change them, and the loop would read them again for every span.
    const int row = mGlyphRow;
    const int column = mGlyphColumn;
    const auto& tables = mTables;
    for (;;) {
        TDeviceSpan* out = mBatch.data() + mBatchSize;
        const TDeviceSpan* const end = mBatch.data() + kBatchSpans;
        // Record indices are masked into the tables' ranges. The loop stops at the end-of-glyph
        // record or when the batch is full; after a flush, records still points at the first
        // unsent record.
        for (; out < end && records->coverage != TSpanRecord::kEndOfGlyph; ++records, ++out)
            *out = {row + records->row, column + records->start, column + records->end,
                    tables[records->buffer & 3][records->coverage & 31]};
        mBatchSize = static_cast<int>(out - mBatch.data());
        if (mBatchSize == kBatchSpans)
            FlushBatch();
        if (records->coverage == TSpanRecord::kEndOfGlyph)
            return;
    }
}

void THvMiniVecDraw::Output(const TSpanRecord& span)
{
    // No size check before the store: by the batch invariant there is always a free slot here.
    mBatch[static_cast<size_t>(mBatchSize++)] = ToDeviceSpan(span);
    if (mBatchSize == kBatchSpans)
        FlushBatch();
}

void THvMiniVecDraw::Flush()
{
    // The batch must be written before the target is unlocked; the copy-mode mask is cleared so
    // the next drawing starts with no pixel marked written.
    FlushBatch();
    if (!mTarget)
        return;
    if (mTargetPixels != nullptr)
        mTarget->Unlock();
    mTargetPixels = nullptr;
    mTarget.reset();
    mTargetWritten.clear();
    TGraphicsHost::Get().RequestFrame();
}

void THvMiniVecDraw::FlushBatch()
{
    if (mBatchSize == 0)
        return;
    if (mTarget)
        WriteBatchToTarget();
    else
        DrawBatchOnScreen();
    mBatchSize = 0;
}

void THvMiniVecDraw::DrawBatchOnScreen()
{
    if (TRenderer* renderer = TRenderer::Get())
        renderer->DrawSpans(mBatch.data(), mBatchSize);
}

void THvMiniVecDraw::DrawBatchAsLines(TRenderer& renderer)
{
    TScreenVertex vertices[kBatchVertices];
    int count = 0;
    for (const TDeviceSpan& span : Batch()) {
        // Each span needs two vertices of the line list. The limit is mBatchVertices (256, or 64
        // after calibration), never more than the array holds.
        if (count + 2 > mBatchVertices) {
            renderer.DrawVertices(TPrimitiveType::LineList, TVertexArray(vertices, count));
            count = 0;
        }
        // The calibrated offsets shift both ends and the row, so the device's line rasterisation
        // hits the pixels the span means.
        const float y = static_cast<float>(span.row) + mOffsets.vertical;
        const float xs[2] = {static_cast<float>(span.x0) + mOffsets.start,
                             static_cast<float>(span.x1) + mOffsets.end};
        for (const float x : xs) {
            TScreenVertex& vertex = vertices[count++];
            vertex.x = x;
            vertex.y = y;
            vertex.z = 0.1f;
            vertex.rhw = 0.5f;
            vertex.diffuse = span.colour;
        }
    }
    renderer.DrawVertices(TPrimitiveType::LineList, TVertexArray(vertices, count));
}

void THvMiniVecDraw::WriteBatchToTarget()
{
    if (mTargetPixels == nullptr)
        return;
    // Copy wins when both modes are set.
    const TTargetWrite mode = mCopyMode    ? TTargetWrite::Copy
                              : mBlendMode ? TTargetWrite::Blend
                                           : TTargetWrite::Normal;
    const size_t pixels = static_cast<size_t>(mTargetWidth) * static_cast<size_t>(mTargetHeight);
    // The mask holds one byte per target pixel and is zeroed when its size differs from the
    // target, which after Flush is at the first batch of a new drawing.
    if (mode == TTargetWrite::Copy && mTargetWritten.size() != pixels)
        mTargetWritten.assign(pixels, 0);
    for (const TDeviceSpan& span : Batch()) {
        // Rows outside the target and spans starting right of it are dropped; the rest are clipped
        // to 0..width.
        if (span.row < 0 || span.row >= mTargetHeight || span.x0 >= mTargetWidth)
            continue;
        const int x0 = std::max(span.x0, 0);
        const int x1 = std::min(span.x1, mTargetWidth);
        if (x1 <= x0)
            continue;
        // mTargetPixels is a uint32_t pointer, so the pitch counts pixels, not bytes.
        uint32_t* row = mTargetPixels + static_cast<ptrdiff_t>(span.row) * mTargetPitch;
        if (mode == TTargetWrite::Copy)
            CopyTargetSpan(row + x0,
                           mTargetWritten.data() + static_cast<ptrdiff_t>(span.row) * mTargetWidth +
                               x0,
                           x1 - x0, span.colour);
        else
            WriteTargetSpan(row + x0, x1 - x0, span.colour, mode);
    }
}

THvMiniVecDraw::TSpanOffsets THvMiniVecDraw::OffsetsOfTest(int test)
{
    TSpanOffsets offsets;
    // Test bits: test % 8 gives end in -1..0.75, (test / 8) % 4 gives start in -1..-0.25, and test
    // / 32 gives vertical 0..0.75. Test 41 gives -0.75, -0.75, 0.25, the fallback used below.
    offsets.start = static_cast<float>((test / 8) % 4) / 4.0f - 1.0f;
    offsets.end = static_cast<float>(test % 8) / 4.0f - 1.0f;
    offsets.vertical = static_cast<float>(test / 32) / 4.0f;
    return offsets;
}

void THvMiniVecDraw::CalibrateSpanOffsets()
{
    // Runs at most twice: a second time only after most tests drew nothing while batches were
    // still large.
    for (;;) {
        const TCalibrationResult result = RunCalibration();
        if (result.bestTest >= 0) {
            mOffsets = OffsetsOfTest(result.bestTest);
            TraceLog("graphics: vector drawing: span offsets %.2f, %.2f, %.2f (test %d)",
                     mOffsets.start, mOffsets.end, mOffsets.vertical, result.bestTest);
            return;
        }
        mOffsets = {-0.75f, -0.75f, 0.25f};
        if (!result.usable) {
            TraceLog("%s", kNoCalibrationTargetLog);
            return;
        }
        TraceLog("graphics: vector drawing: no exact span offsets (%d of %d tests drew nothing)",
                 result.blankTests, kCalibrationTests);
        if (result.blankTests <= 75 || mBatchVertices == kSmallBatchVertices)
            return;
        mBatchVertices = kSmallBatchVertices;
    }
}

THvMiniVecDraw::TCalibrationResult THvMiniVecDraw::RunCalibration()
{
    TCalibrationResult result;
    TRenderer* renderer = TRenderer::Get();
    // Flushing first keeps pending spans out of the calibration target and releases any locked
    // texture.
    Flush();
    const std::shared_ptr<TTexture> texture =
        TTexture::Create(kCalibrationWidth, kCalibrationHeight, false);
    if (!texture || renderer == nullptr ||
        !renderer->BeginRenderTarget(texture, TRenderTargetMode::Opaque))
        return result;
    // End2d is called only when Begin2d succeeded.
    const bool began = renderer->Begin2d();
    renderer->SetTexture(nullptr);
    renderer->SetBlendMode(kBlendNormal);
    renderer->FillRect(TRect(0, 0, kCalibrationWidth, kCalibrationHeight), TColor(0, 0, 0, 1));
    // The spans of test k: pixel column 1 + 4k on row 1 and column 2 + 4k on row 2, in
    // white at half coverage.
    const TSpanOffsets kept = mOffsets;
    // White at alpha 255*128/256 = 127, the colour of coverage index 7.
    const uint32_t colour = (255u * 128 / 256) << 24 | 0x00FFFFFFu;
    for (int test = 0; test < kCalibrationTests; ++test) {
        mOffsets = OffsetsOfTest(test);
        for (int row = 1; row <= 2; ++row)
            mBatch[static_cast<size_t>(mBatchSize++)] = {row, row + 4 * test, row + 1 + 4 * test,
                                                         colour};
        DrawBatchAsLines(*renderer);
        mBatchSize = 0;
    }
    mOffsets = kept;
    if (began)
        renderer->End2d();
    renderer->EndRenderTarget();

    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!texture->Lock(pixels, pitch))
        return result;
    result.usable = true;
    int bestSum = -1;
    // A test wins only when exactly its two diagonal pixels have non-black RGB. Among winners the
    // largest red sum is kept, and ties keep the earlier test.
    for (int test = 0; test < kCalibrationTests; ++test) {
        int lit = 0;
        int expectedLit = 0;
        int sum = 0;
        for (int row = 0; row < 4; ++row)
            for (int column = 4 * test; column < 4 * test + 4; ++column) {
                const uint32_t pixel = pixels[row * pitch + column] & 0x00FFFFFFu;
                if (pixel == 0)
                    continue;
                ++lit;
                const bool expected = column - 4 * test == row && (row == 1 || row == 2);
                expectedLit += expected;
                sum += expected ? static_cast<int>((pixel >> 16) & 0xFF) : 0;
            }
        if (lit == 0)
            ++result.blankTests;
        if (lit == 2 && expectedLit == 2 && sum > bestSum) {
            bestSum = sum;
            result.bestTest = test;
        }
    }
    texture->Unlock();
    return result;
}
