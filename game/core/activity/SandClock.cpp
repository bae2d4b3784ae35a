/*
 * Draws an hourglass sprite: the glass texture, with an animated run sprite and a generated sand
 * texture as children. Time is read from the clock of the modal window that was on top when the
 * clock was built. Start records the start time and plays the flip and the run animation. Update
 * turns elapsed milliseconds into a fraction, and SetElapsed redraws the sand from it: the upper
 * bulb shrinks as the lower one fills, and both are clipped by the mask's alpha. Textures that are
 * missing leave their part undrawn.
 */
#include "game/core/activity/SandClock.h"

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/TClock.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/anim/EaseFunctionRegistry.h"
#include "game/core/anim/FunctionEase.h"
#include "game/core/anim/KeyFrame.h"
#include "game/core/anim/KeyFrameTrack.h"

#include <algorithm>

namespace YOLT::Core {

namespace {

std::shared_ptr<TTexture> Picture(TAssetMap* assets, const TString& name)
{
    return assets != nullptr ? assets->Get<TTexture>(name) : nullptr;
}

// Takes the top byte of a 32-bit pixel as its alpha; ComposeBulb keeps the low 24 bits as the
// colour.
uint32_t Alpha(uint32_t pixel)
{
    return pixel >> 24;
}

} // namespace

SandClock::SandClock(const TString& baseName, uint32_t durationMs, TAssetMap* assets)
    : Identified(TSprite::Create(0)), mDurationMs(durationMs), mClockWindow(GetTopModalWindow())
{
    std::shared_ptr<TTexture> glass = Picture(assets, baseName);
    GetSprite()->SetTexture(glass);
    if (glass != nullptr) {
        mWidth = glass->GetWidth();
        mHeight = glass->GetHeight();
    }
    mColorUp = Picture(assets, baseName + "_color_up");
    mColorDown = Picture(assets, baseName + "_color_down");
    mMask = Picture(assets, baseName + "_mask");
    if (mMask != nullptr) {
        mMaskWidth = mMask->GetWidth();
        mMaskHeight = mMask->GetHeight();
    }
    mRunSprite = TAnimatedSprite::Create(0);
    if (assets != nullptr)
        mRunSprite->SetTexture(assets->Get<TAnimatedTexture>(baseName + "_anim"));
    if (TModalWindow* modal = mClockWindow.GetAs<TModalWindow>())
        mRunSprite->SetClock(&modal->GetClock());
    mRunSprite->SetVisible(false);
    GetSprite()->AddChild(mRunSprite);
    // Without a glass size no sand texture is made, and SetElapsed then draws nothing.
    if (mWidth > 0 && mHeight > 0)
        mSandTexture = TTexture::Create(mWidth, mHeight, true);
    std::shared_ptr<TSprite> sand = TSprite::Create(-1);
    sand->SetTexture(mSandTexture);
    GetSprite()->AddChild(sand);
    BuildFlip();
    // Elapsed 0 draws a full upper bulb and an empty lower one.
    SetElapsed(0);
}

void SandClock::BuildFlip()
{
    using namespace Tweening;
    auto track = std::make_unique<KeyFrameTrack>();
    track->SetValue(kFlipFrames, kPropertySkewX, 0.0f);
    track->SetValue(kFlipFrames, kPropertySkewY, 0.0f);
    // The ease falls back to the FunctionEase's own default when the registry has no
    // "Back::easeOut".
    if (KeyFrame* start = track->GetKeyFrame(0)) {
        auto ease = std::make_unique<FunctionEase>();
        if (EaseFunction function = EaseFunctionRegistry::Find("Back::easeOut"))
            ease->SetEaseFunction(function);
        start->AddTween(std::move(ease));
        start->SetRotateDirection(1);
        start->SetRotateTimes(1);
    }
    mFlipTarget = std::make_unique<AnimatedTSprite>(GetSprite());
    mFlipAnimator = std::make_unique<Animator>(std::move(track), mFlipTarget.get());
    mFlipAnimator->GotoFrame(0);
}

SandClock::~SandClock() = default;

uint32_t SandClock::Now() const
{
    TModalWindow* modal = mClockWindow.GetAs<TModalWindow>();
    // Reads 0 once the window is gone, but Update stops the clock before reading it in that case.
    return modal != nullptr ? static_cast<uint32_t>(modal->GetClock().GetTime()) : 0;
}

void SandClock::Start()
{
    mRunning = true;
    mElapsedOffset = 0;
    mStartTime = Now();
    mFlipAnimator->SetTarget(mFlipTarget.get());
    // The flip only plays from its first frame, so a Start after the flip has advanced does not
    // replay it.
    if (mFlipAnimator->GetCurrentFrame() <= 0)
        mFlipAnimator->Play();
    if (mRunSprite->GetAnimation() != nullptr)
        mRunSprite->Play("DoAnim");
}

void SandClock::Restart()
{
    // Only moves the start point while the clock is running.
    if (mRunning)
        mStartTime = Now();
}

void SandClock::Stop()
{
    mStartTime = 0;
    mElapsedOffset = 0;
    mRunning = false;
    mRunSprite->SetVisible(false);
    // Draws the fully run state: an empty upper bulb and a full lower one.
    SetElapsed(mDurationMs);
}

void SandClock::Update()
{
    if (!mRunning)
        return;
    if (!mClockWindow.IsAlive()) {
        Stop(); // the window timing it is gone: the sand has nothing to run on
        return;
    }
    mRunSprite->SetVisible(true);
    mFlipAnimator->Tick();
    // The arithmetic is unsigned. For example, a start of 1000 and a now of 4000 give 3000; with a
    // duration of 2000 that is too much, so the value is clamped to 2000 and the clock stops
    // itself.
    uint32_t elapsed = Now() + mElapsedOffset - mStartTime;
    if (elapsed > mDurationMs) {
        mStartTime = 0;
        mElapsedOffset = 0;
        mRunning = false;
        mRunSprite->SetVisible(false);
        elapsed = mDurationMs;
    }
    SetElapsed(elapsed);
}

void SandClock::SetElapsed(uint32_t elapsedMs)
{
    if (mSandTexture == nullptr)
        return;
    // The fraction of time that has run out; a duration of 0 counts as all run out.
    const float f =
        mDurationMs > 0 ? static_cast<float>(elapsedMs) / static_cast<float>(mDurationMs) : 1.0f;
    uint32_t* sand = nullptr;
    int sandPitch = 0;
    if (!mSandTexture->Lock(sand, sandPitch))
        return;
    // Each redraw starts from a transparent texture, pitch by pitch.
    for (int y = 0; y < mHeight; ++y)
        std::fill_n(sand + static_cast<size_t>(y) * sandPitch, mWidth, 0u);
    uint32_t* mask = nullptr;
    int maskPitch = 0;
    // Without a mask, or when the mask cannot be locked, both bulbs stay transparent.
    if (mMask != nullptr && mMask->Lock(mask, maskPitch)) {
        if (mColorUp != nullptr)
            ComposeBulb(*mColorUp, 1.0f - f, kUpperBottomRow, sand, sandPitch, mask, maskPitch);
        if (mColorDown != nullptr)
            ComposeBulb(*mColorDown, f, kLowerBottomRow, sand, sandPitch, mask, maskPitch);
        mMask->Unlock();
    }
    mSandTexture->Unlock();
}

void SandClock::ComposeBulb(TTexture& source, float weight, int bottomRow, uint32_t* sand,
                            int sandPitch, const uint32_t* mask, int maskPitch)
{
    // The row count is truncated. For example, a 40-pixel-high source with a weight of 0.25 draws
    // 10 rows, and a weight that gives less than one row draws nothing.
    const int rows = static_cast<int>(static_cast<float>(source.GetHeight()) * weight);
    if (rows <= 0)
        return;
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!source.Lock(pixels, pitch))
        return;
    const int columns = std::min({mWidth, source.GetWidth()});
    for (int i = 0; i < rows; ++i) {
        // Rows are bottom-aligned at bottomRow. With bottomRow 50 and 10 rows, source rows 0 to 9
        // land on y 40 to 49; rows outside the texture are skipped.
        const int y = i + bottomRow - rows;
        if (y < 0 || y >= mHeight)
            continue;
        for (int j = 0; j < columns; ++j) {
            const uint32_t pixel = pixels[static_cast<size_t>(i) * pitch + j];
            // A pixel outside the mask's size gets an alpha of 0.
            const bool inMask = y < mMaskHeight && j < mMaskWidth;
            const uint32_t maskAlpha =
                inMask ? Alpha(mask[static_cast<size_t>(y) * maskPitch + j]) : 0;
            // The mask alpha scales the source alpha. For example, a mask of 255 with a pixel
            // alpha of 128 gives 128, and a mask of 128 with 128 gives 64.
            const uint32_t alpha =
                static_cast<uint32_t>(static_cast<float>(maskAlpha) / 255.0f *
                                      static_cast<float>(Alpha(pixel)) / 255.0f * 255.0f);
            sand[static_cast<size_t>(y) * sandPitch + j] = (alpha << 24) | (pixel & 0x00FFFFFFu);
        }
    }
    source.Unlock();
}

} // namespace YOLT::Core
