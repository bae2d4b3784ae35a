#pragma once

// The last step of the pixel pipeline: the alpha test and the blend of source pixels
// (Cs, As) into the target. Configure reads the render states once per draw; Blend then
// writes spans.
//
// The result per channel (alpha included) is Cs * srcFactor + Cd * destFactor, divided
// by 255, rounded to the nearest integer and clamped to 255; without blending it is the
// source. The factors: Zero 0, One 255, SrcColor the source channel (As for alpha),
// InvSrcColor 255 minus it, SrcAlpha As, InvSrcAlpha 255 - As. The factor pairs the
// display handler uses have kernels of their own (TSpanKernels) that give the same bytes.

#include "engine/graphics/device/TDeviceState.h"
#include "engine/graphics/device/TSpanKernels.h"

#include <cstdint>

class TSpanBlender
{
public:
    // Reads the blend and alpha-test states; false when the alpha test rejects every pixel.
    bool Configure(const TDeviceState& state);
    TBlendKind GetKind() const { return mKind; }
    // Whether every source pixel will come with alpha 255 (an opaque texture drawn as it
    // is). Blending SrcAlpha, InvSrcAlpha then gives the source itself, so the span is
    // copied; the bytes are the same. Until the next Configure.
    void SetOpaqueSource(bool opaque);

    // Writes count pixels of src, each first taken as (pixel & andMask) | orMask, into dst.
    void Blend(uint32_t* dst, const uint32_t* src, int count, uint32_t andMask,
               uint32_t orMask) const
    {
        if (mSpan != nullptr)
            mSpan(dst, src, count, andMask, orMask, mMinAlpha);
        else
            BlendEach(dst, src, count, andMask, orMask);
    }

    // Blend of the texels times a flat colour, each (texels[i] | texelOr) x color; false
    // (nothing written) where the kind has no kernel.
    bool BlendModulated(uint32_t* dst, const uint32_t* texels, uint32_t texelOr, uint32_t color,
                        int count, uint32_t andMask, uint32_t orMask) const
    {
        if (mModulatedSpan == nullptr)
            return false;
        mModulatedSpan(dst, texels, texelOr, color, count, andMask, orMask, mMinAlpha);
        return true;
    }

    // Whether BlendFlatSpans may be called with orMask: the kind leaves the target as it is
    // under a source of 0 (Normal, Add) and orMask keeps alpha 0.
    bool BlendsFlatSpans(uint32_t orMask) const
    {
        return mFlatSpans != nullptr && (orMask >> 24) == 0;
    }
    // Spans of flat colours blended over rows of a target (TSpanKernels::flatSpans), each
    // colour first taken as (colour & andMask) | orMask; only where BlendsFlatSpans(orMask).
    void BlendFlatSpans(uint32_t* pixels, int pitch, int right, const TDeviceSpan* spans, int count,
                        uint32_t andMask, uint32_t orMask) const
    {
        mFlatSpans(pixels, pitch, right, spans, count, andMask, orMask, mMinAlpha);
    }

    // The general rule for one pixel: the alpha-tested, blended result over d. Kept
    // public as the reference the kernels are measured against.
    uint32_t BlendGeneral(uint32_t s, uint32_t d) const;

private:
    bool PassesTest(uint32_t alpha) const;
    void BlendEach(uint32_t* dst, const uint32_t* src, int count, uint32_t andMask,
                   uint32_t orMask) const;

    TBlendKind mKind = TBlendKind::Copy;
    uint32_t mMinAlpha = 0;     // the fast kernels keep pixels with As >= mMinAlpha
    uint32_t mTestMinAlpha = 0; // mMinAlpha as the alpha test sets it
    bool mBlend = false;
    TBlend mSrc = TBlend::One;
    TBlend mDest = TBlend::Zero;
    bool mTest = false;
    TCompare mFunc = TCompare::Always;
    uint32_t mRef = 0;
    const TSpanKernels& mKernels = TSpanKernels::Get();
    TSpanKernels::TBlendSpan mSpan = nullptr; // the kind's kernel; null for General
    TSpanKernels::TModulateBlendSpan mModulatedSpan = nullptr; // likewise
    TSpanKernels::TFlatSpans mFlatSpans = nullptr;             // likewise; null for most
};
