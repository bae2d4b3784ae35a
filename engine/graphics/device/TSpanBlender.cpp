/*
 * Turns the blend and alpha-test render states into either a fast kernel from TSpanKernels or the
 * per-pixel rule BlendGeneral. Configure must run before any blend: it copies the states,
 * expresses the alpha test as a minimum alpha where it can, and picks a TBlendKind from the listed
 * factor pairs. Any other pair or compare falls back to General, where the kernel pointers are
 * null and BlendEach runs BlendGeneral pixel by pixel. SetOpaqueSource may then swap the Normal
 * kernel for Copy until the next Configure.
 */
#include "engine/graphics/device/TSpanBlender.h"

#include "engine/graphics/device/PixelMath.h"

namespace {

uint32_t Factor(TBlend factor, uint32_t sourceChannel, uint32_t sourceAlpha)
{
    switch (factor) {
    case TBlend::Zero:
        return 0;
    case TBlend::One:
        return 255;
    case TBlend::SrcColor:
        return sourceChannel;
    case TBlend::InvSrcColor:
        return 255 - sourceChannel;
    case TBlend::SrcAlpha:
        return sourceAlpha;
    case TBlend::InvSrcAlpha:
        return 255 - sourceAlpha;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

} // namespace

bool TSpanBlender::Configure(const TDeviceState& state)
{
    mBlend = state.alphaBlendEnable;
    mSrc = state.srcBlend;
    mDest = state.destBlend;
    mTest = state.alphaTestEnable;
    mFunc = state.alphaFunc;
    mRef = state.alphaRef;

    // Only Always, GreaterEqual and Greater fit the kernels' single rule of As >= minAlpha; the
    // other compares need the per-pixel test.
    bool fastTest = true;
    mMinAlpha = 0;
    if (mTest) {
        switch (mFunc) {
        case TCompare::Never:
            return false;
        case TCompare::Always:
            break;
        case TCompare::GreaterEqual:
            mMinAlpha = mRef;
            break;
        case TCompare::Greater:
            // No byte alpha exceeds 255, so nothing passes; ref 254 gives mMinAlpha 255.
            if (mRef == 255)
                return false;
            mMinAlpha = mRef + 1;
            break;
        default:
            fastTest = false;
            break;
        }
    }

    struct TPair
    {
        TBlend src;
        TBlend dest;
        TBlendKind kind;
    };
    static constexpr TPair kPairs[] = {
        {TBlend::SrcAlpha, TBlend::InvSrcAlpha, TBlendKind::Normal},
        {TBlend::SrcAlpha, TBlend::One, TBlendKind::Add},
        {TBlend::Zero, TBlend::SrcColor, TBlendKind::Multiply},
        {TBlend::Zero, TBlend::InvSrcColor, TBlendKind::Subtract},
        {TBlend::One, TBlend::One, TBlendKind::AddOne},
        {TBlend::One, TBlend::Zero, TBlendKind::Copy},
    };
    // With blending off the source is written as it is; with blending on, a pair missing from the
    // table stays General.
    mKind = mBlend ? TBlendKind::General : TBlendKind::Copy;
    for (const TPair& pair : kPairs)
        if (mBlend && pair.src == mSrc && pair.dest == mDest)
            mKind = pair.kind;
    if (!fastTest)
        mKind = TBlendKind::General;
    // Kept so SetOpaqueSource can restore the test's minimum after dropping it.
    mTestMinAlpha = mMinAlpha;
    const bool general = mKind == TBlendKind::General;
    mSpan = general ? nullptr : mKernels.blend[static_cast<int>(mKind)];
    mModulatedSpan = general ? nullptr : mKernels.modulateBlend[static_cast<int>(mKind)];
    mFlatSpans = general ? nullptr : mKernels.flatSpans[static_cast<int>(mKind)];
    return true;
}

void TSpanBlender::SetOpaqueSource(bool opaque)
{
    // Only Normal has an opaque shortcut; the other kinds keep their kernels.
    if (mKind != TBlendKind::Normal)
        return;
    const TBlendKind kind = opaque ? TBlendKind::Copy : TBlendKind::Normal;
    mSpan = mKernels.blend[static_cast<int>(kind)];
    // Alpha 255 passes every test that lets anything through (Configure turned down the
    // others): the copy then writes the source without reading the target.
    mMinAlpha = opaque ? 0 : mTestMinAlpha;
}

bool TSpanBlender::PassesTest(uint32_t alpha) const
{
    if (!mTest)
        return true;
    switch (mFunc) {
    case TCompare::Never:
        return false;
    case TCompare::Less:
        return alpha < mRef;
    case TCompare::Equal:
        return alpha == mRef;
    case TCompare::LessEqual:
        return alpha <= mRef;
    case TCompare::Greater:
        return alpha > mRef;
    case TCompare::NotEqual:
        return alpha != mRef;
    case TCompare::GreaterEqual:
        return alpha >= mRef;
    case TCompare::Always:
        return true;
    }
    return true;
}

uint32_t TSpanBlender::BlendGeneral(uint32_t s, uint32_t d) const
{
    const uint32_t a = AlphaOf(s);
    if (!PassesTest(a))
        return d;
    if (!mBlend)
        return s;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = Channel(s, shift);
        const uint32_t dc = Channel(d, shift);
        // For Normal with source channel 200, As 128 and target 100: 200*128 + 100*127 = 38300,
        // which over 255 rounds to 150.
        const uint32_t sum = sc * Factor(mSrc, sc, a) + dc * Factor(mDest, sc, a);
        // The clamp matters for additive pairs: One, One with 200 and 200 gives 400, written as
        // 255.
        result |= MinChannel(255u, Div255Wide(sum)) << shift;
    }
    return result;
}

void TSpanBlender::BlendEach(uint32_t* dst, const uint32_t* src, int count, uint32_t andMask,
                             uint32_t orMask) const
{
    for (int i = 0; i < count; ++i)
        dst[i] = BlendGeneral((src[i] & andMask) | orMask, dst[i]);
}
