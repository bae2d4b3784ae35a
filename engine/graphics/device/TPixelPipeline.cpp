#include "engine/graphics/device/TPixelPipeline.h"

#include "engine/graphics/device/FixedPoint.h"
#include "engine/graphics/device/PixelMath.h"
#include "engine/graphics/device/TSpanKernels.h"
#include "engine/graphics/device/TSurface.h"
#include "engine/graphics/device/TTexelSampler.h"

#include <algorithm>

namespace {

constexpr double kFixedOne = 65536.0;

bool IsDiffuse(TArgSource source)
{
    return source == TArgSource::Diffuse || source == TArgSource::Current;
}

// True when op multiplies the texture by the diffuse colour, arguments in either order.
bool IsTextureTimesDiffuse(TTextureOp op, const TStageArg& a, const TStageArg& b)
{
    if (op != TTextureOp::Modulate || a.alphaReplicate || b.alphaReplicate)
        return false;
    return (a.source == TArgSource::Texture && IsDiffuse(b.source)) ||
           (b.source == TArgSource::Texture && IsDiffuse(a.source));
}

// True when op yields the texture factor's alpha whatever the pixel.
bool IsFactorAlpha(TTextureOp op, const TStageArg& a, const TStageArg& b)
{
    return (op == TTextureOp::SelectArg1 && a.source == TArgSource::TFactor) ||
           (op == TTextureOp::SelectArg2 && b.source == TArgSource::TFactor);
}

bool ReadsTexture(TTextureOp op, const TStageArg& a, const TStageArg& b)
{
    switch (op) {
    case TTextureOp::Disable:
        return false;
    case TTextureOp::SelectArg1:
        return a.source == TArgSource::Texture;
    case TTextureOp::SelectArg2:
        return b.source == TArgSource::Texture;
    case TTextureOp::Modulate:
        return a.source == TArgSource::Texture || b.source == TArgSource::Texture;
    }
    return false;
}

uint32_t ArgValue(const TStageArg& arg, uint32_t texel, uint32_t diffuse, uint32_t factor)
{
    const uint32_t value = arg.source == TArgSource::Texture   ? texel
                           : arg.source == TArgSource::TFactor ? factor
                                                               : diffuse;
    return arg.alphaReplicate ? ReplicateAlpha(value) : value;
}

uint32_t Operate(TTextureOp op, uint32_t a, uint32_t b, uint32_t diffuse)
{
    switch (op) {
    case TTextureOp::Disable:
        return diffuse;
    case TTextureOp::SelectArg1:
        return a;
    case TTextureOp::SelectArg2:
        return b;
    case TTextureOp::Modulate:
        return ModulatePixel(a, b);
    }
    return diffuse;
}

// value rounded to the nearest integer (halves away from zero), kept within 2^40 (not a
// number: 2^40).
int64_t ToFixed(double value)
{
    constexpr double kLimit = 1099511627776.0; // far outside any surface
    value = value < kLimit ? value : kLimit;
    value = value > -kLimit ? value : -kLimit;
    return RoundToInteger(value);
}

TAttributePlane Scaled(const TAttributePlane& plane, double factor)
{
    return {plane.atOrigin * factor, plane.dx * factor, plane.dy * factor};
}

} // namespace

bool TPixelPipeline::Compile(const TDeviceState& state, const TTexelSampler& sampler,
                             TSurface& target)
{
    if (target.IsEmpty() || !mBlender.Configure(state))
        return false;
    mTarget = &target;
    mSampler = &sampler;
    mColorOp = state.colorOp;
    mColorArg1 = state.colorArg1;
    mColorArg2 = state.colorArg2;
    mAlphaOp = state.alphaOp;
    mAlphaArg1 = state.alphaArg1;
    mAlphaArg2 = state.alphaArg2;
    mFactor = state.textureFactor;
    mMagFilter = state.magFilter;
    mMinFilter = state.minFilter;
    mAddressU = state.addressU;
    mAddressV = state.addressV;

    const bool colorProduct = IsTextureTimesDiffuse(mColorOp, mColorArg1, mColorArg2);
    if (colorProduct && IsTextureTimesDiffuse(mAlphaOp, mAlphaArg1, mAlphaArg2)) {
        mForm = TForm::Product;
    } else if (colorProduct && IsFactorAlpha(mAlphaOp, mAlphaArg1, mAlphaArg2)) {
        mForm = TForm::ProductFixedAlpha;
        mFixedAlpha = AlphaOf(mFactor);
    } else {
        mForm = TForm::General;
    }
    const bool colorReadsTexture =
        mColorOp != TTextureOp::Disable && ReadsTexture(mColorOp, mColorArg1, mColorArg2);
    const bool alphaReadsTexture =
        mColorOp != TTextureOp::Disable && ReadsTexture(mAlphaOp, mAlphaArg1, mAlphaArg2);
    mSampling = sampler.IsBound() && (colorReadsTexture || alphaReadsTexture);
    mSourceChosen = false;
    mPixels = nullptr;
    mTargetHeight = target.GetHeight();
    mTargetPitch = target.GetPitch();
    return true;
}

void TPixelPipeline::SetAttributes(const TPrimitiveAttributes& attributes)
{
    if (mSampling) {
        mS = Scaled(attributes.u, mSampler->GetWidth() * kFixedOne);
        mT = Scaled(attributes.v, mSampler->GetHeight() * kFixedOne);
        mDs = ToFixed(mS.dx);
        mDt = ToFixed(mT.dx);
        // More than one texel per pixel along either screen axis counts as minifying.
        const double across = mS.dx * mS.dx + mT.dx * mT.dx;
        const double down = mS.dy * mS.dy + mT.dy * mT.dy;
        mFilter = (across > down ? across : down) > kFixedOne * kFixedOne ? mMinFilter : mMagFilter;
    }
    if (!attributes.flatColor)
        for (int c = 0; c < 4; ++c)
            mChannels[c] = Scaled(attributes.channels[c], kFixedOne);
    SetColor(attributes.flatColor, attributes.color);
}

void TPixelPipeline::SetFlatColor(uint32_t color)
{
    if (mSampling) {
        TPrimitiveAttributes attributes;
        attributes.color = color;
        SetAttributes(attributes);
        return;
    }
    SetColor(true, color);
}

void TPixelPipeline::SetColor(bool flat, uint32_t color)
{
    const bool wasFlat = mFlat;
    mFlat = flat;
    if (mColor != color)
        mColorCount = 0;
    mColor = color;
    // Without sampling the source depends on whether the colour is flat, not on the colour:
    // primitives of another colour keep it.
    if (mSampling || flat != wasFlat || !mSourceChosen)
        ChooseSource();
}

void TPixelPipeline::ChooseSource()
{
    // The source of the stage's fast forms, and the masks the blend applies to it.
    mSourceChosen = true;
    mAndMask = 0xFFFFFFFFu;
    mOrMask = 0;
    if (mForm == TForm::General) {
        mSourceKind = TSource::General;
        return;
    }
    if (!mSampling)
        mSourceKind = mFlat ? TSource::Color : TSource::Diffuse;
    else if (!mFlat)
        mSourceKind = TSource::TexelsByDiffuse;
    else if (mColor != 0xFFFFFFFFu)
        mSourceKind = TSource::TexelsByColor;
    else
        mSourceKind = TSource::Texels; // T * white is T
    if (mSourceKind == TSource::Texels)
        mOrMask = mSampler->TexelOr();
    if (mForm == TForm::ProductFixedAlpha) {
        mAndMask = 0x00FFFFFFu;
        mOrMask = mFixedAlpha << 24;
    }
    mBlender.SetOpaqueSource(mSourceKind == TSource::Texels && (mOrMask >> 24) == 0xFFu);
}

void TPixelPipeline::FillDiffuse(int x, int skip, int y, int count)
{
    for (int i = 0; i < count; ++i)
        mDiffuse[i] = 0;
    for (int c = 0; c < 4; ++c) {
        // Rounded to the nearest step: half a step up front, then truncation.
        const int64_t step = ToFixed(mChannels[c].dx);
        int64_t value = ToFixed(mChannels[c].At(x, y)) + 32768 + skip * step;
        for (int i = 0; i < count; ++i, value += step) {
            const int64_t channel = value >> 16;
            const uint32_t byte = channel < 0 ? 0u : channel > 255 ? 255u : uint32_t(channel);
            mDiffuse[i] |= byte << (8 * c);
        }
    }
}

uint32_t TPixelPipeline::CombineGeneral(uint32_t texel, uint32_t diffuse) const
{
    if (mColorOp == TTextureOp::Disable)
        return diffuse;
    const uint32_t color = Operate(mColorOp, ArgValue(mColorArg1, texel, diffuse, mFactor),
                                   ArgValue(mColorArg2, texel, diffuse, mFactor), diffuse);
    // Alpha arguments read the alpha of their source; replication changes nothing there.
    const uint32_t alpha = Operate(mAlphaOp, ArgValue(mAlphaArg1, texel, diffuse, mFactor),
                                   ArgValue(mAlphaArg2, texel, diffuse, mFactor), diffuse);
    return (color & 0x00FFFFFFu) | (alpha & 0xFF000000u);
}

const uint32_t* TPixelPipeline::Combine(const uint32_t* texels, int y, int x, int skip, int count)
{
    switch (mSourceKind) {
    case TSource::Texels:
        return texels;
    case TSource::TexelsByColor:
        return ModulateByColor(texels, count);
    case TSource::TexelsByDiffuse:
        FillDiffuse(x, skip, y, count);
        mKernels->modulateByColors(texels, mSampler->TexelOr(), mDiffuse, count, mSource);
        return mSource;
    case TSource::Diffuse:
        FillDiffuse(x, skip, y, count);
        return mDiffuse;
    case TSource::Color:
        FillColors(count);
        return mColors;
    case TSource::General:
        break;
    }
    return CombineEach(texels, y, x, skip, count);
}

const uint32_t* TPixelPipeline::ModulateByColor(const uint32_t* texels, int count)
{
    mKernels->modulateByColor(texels, mSampler->TexelOr(), mColor, count, mSource);
    return mSource;
}

const uint32_t* TPixelPipeline::CombineEach(const uint32_t* texels, int y, int x, int skip,
                                            int count)
{
    if (!mFlat)
        FillDiffuse(x, skip, y, count);
    const uint32_t texelOr = mSampler->TexelOr();
    for (int i = 0; i < count; ++i) {
        const uint32_t t = texels != nullptr ? texels[i] | texelOr : 0xFFFFFFFFu;
        mSource[i] = CombineGeneral(t, mFlat ? mColor : mDiffuse[i]);
    }
    return mSource;
}

void TPixelPipeline::DrawColors(int y, int x0, const uint32_t* colors, int count)
{
    if (y < mClip.top || y >= mClip.bottom)
        return;
    const int from = std::max(x0, mClip.left);
    const int to = std::min(x0 + count, mClip.right);
    if (from < to)
        mBlender.Blend(TargetRow(y) + from, colors + (from - x0), to - from, mAndMask, mOrMask);
}

bool TPixelPipeline::DrawFlatSpans(const TDeviceSpan* spans, int count, const TRect& box,
                                   const TRect& rect)
{
    if (!mBlender.BlendsFlatSpans(mOrMask))
        return false;
    TRect inside;
    inside.Intersect(rect, mClip);
    if (inside.IsEmpty())
        return true;
    uint32_t* const pixels = TargetRow(0);
    const auto blend = [&](const TDeviceSpan* from, int n) {
        mBlender.BlendFlatSpans(pixels, mTargetPitch, inside.right, from, n, mAndMask, mOrMask);
    };
    // Text lies inside as a rule: its spans go to the kernel as they are.
    if (box.left >= inside.left && box.right <= inside.right && box.top >= inside.top &&
        box.bottom <= inside.bottom) {
        blend(spans, count);
        return true;
    }
    // Else the parts inside, a batch at a time.
    constexpr int kBatch = 256;
    TDeviceSpan cut[kBatch];
    int cutCount = 0;
    for (int i = 0; i < count; ++i) {
        const TDeviceSpan& span = spans[i];
        if (span.row < inside.top || span.row >= inside.bottom)
            continue;
        const int x0 = std::max(span.x0, inside.left);
        const int x1 = std::min(span.x1, inside.right);
        if (x0 >= x1)
            continue;
        cut[cutCount++] = TDeviceSpan{span.row, x0, x1, span.colour};
        if (cutCount == kBatch) {
            blend(cut, cutCount);
            cutCount = 0;
        }
    }
    if (cutCount > 0)
        blend(cut, cutCount);
    return true;
}

void TPixelPipeline::FillColors(int count)
{
    for (; mColorCount < count; ++mColorCount)
        mColors[mColorCount] = mColor;
}

// On a 64-byte boundary, as the span kernels are (SpanKernels.inl).
[[gnu::aligned(64)]] void TPixelPipeline::DrawSpan(int y, int x0, int x1)
{
    if (y < mClip.top || y >= mClip.bottom)
        return;
    const int left = std::max(x0, mClip.left);
    const int right = std::min(x1, mClip.right);
    if (left >= right)
        return;
    uint32_t* row = TargetRow(y);
    const int count = right - left;
    // Fills go down row by row over the same pixels: ask for the next row's now (not for
    // the shortest spans, lines of text). Not for textured spans: reading their texels
    // keeps the processor busy enough, and there asking cost more than it saved. The
    // loop is written out here: a function doing nothing but prefetching counts as free
    // of effects, and its calls are dropped.
    if (!mSampling && count >= 12 && y + 1 < mTargetHeight) {
        const uint32_t* next = row + mTargetPitch + left;
        const uint32_t* end = next + count - 1;
        for (; next < end; next += 32) {
            __builtin_prefetch(next);
            __builtin_prefetch(next + 16);
        }
        __builtin_prefetch(end);
    }
    // The short way of spans of one colour (the colours stay from span to span).
    if (mSourceKind == TSource::Color && count <= kChunk) {
        FillColors(count);
        mBlender.Blend(row + left, mColors, count, mAndMask, mOrMask);
        return;
    }
    // Chunks from the span's start, each stepped from its own first pixel: a clip only
    // leaves pixels out. Most spans are one chunk.
    if (x1 - x0 <= kChunk) {
        DrawChunk(row, y, x0, left, count);
        return;
    }
    for (int start = x0; start < x1; start += kChunk) {
        const int from = std::max(start, left);
        const int to = std::min(start + kChunk, right);
        if (from < to)
            DrawChunk(row, y, start, from, to - from);
    }
}

// Written out where it is called, so that a span of one chunk makes no call of its own.
[[gnu::always_inline]] inline void TPixelPipeline::DrawChunk(uint32_t* row, int y, int start,
                                                             int from, int count)
{
    const int skip = from - start;
    const uint32_t* texels = nullptr;
    if (mSampling)
        texels =
            mSampler->Sample(mFilter, mAddressU, mAddressV, ToFixed(mS.At(start, y)) + skip * mDs,
                             ToFixed(mT.At(start, y)) + skip * mDt, mDs, mDt, count, mTexels);
    // Texels times the flat colour go straight to the blend, modulated on the way.
    if (mSourceKind == TSource::TexelsByColor &&
        mBlender.BlendModulated(row + from, texels, mSampler->TexelOr(), mColor, count, mAndMask,
                                mOrMask))
        return;
    const uint32_t* source =
        mSourceKind == TSource::Texels ? texels : Combine(texels, y, start, skip, count);
    mBlender.Blend(row + from, source, count, mAndMask, mOrMask);
}
