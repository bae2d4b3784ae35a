/*
 * Draws frames straight into the window's pixels on the CPU. The target is either a shared X image
 * (TX11WindowImage) wrapped in an SDL surface, or SDL's own window surface when that holds 32-bit
 * RGB. Present paints the bars, scales the frame into the place TFrameFit gives, draws the
 * pointer, paces to the refresh rate and pushes the whole surface. PresentPart pushes only a
 * changed area plus the pointer's old and new places, and ShowAgain only moves the pointer. The
 * pixels under the pointer are kept so that ErasePointer can put them back before anything is
 * drawn over them.
 */
#include "engine/platform/sdl/TSdlSurfacePresenter.h"

#include "engine/platform/TPlatformLog.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

namespace {

// The window's surface, when it is one of the pixels taken; null with a log line.
SDL_Surface* GetTakenSurface(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        TPlatformLog::Write("display: the window has no surface to draw in: %s", SDL_GetError());
        return nullptr;
    }
    // Only these two 32-bit layouts, whose pixel words match the frame's 0xAARRGGBB order with
    // alpha unused, are drawn into; any other format refuses the surface.
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        TPlatformLog::Write("display: the window's surface holds %s pixels, not 32-bit RGB",
                            SDL_GetPixelFormatName(format));
        return nullptr;
    }
    return surface;
}

uint32_t* Row(SDL_Surface* surface, int y)
{
    // The pitch is in bytes and may be wider than w * 4, so rows are found by byte offset, not by
    // pixel count.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

int64_t NowMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The refresh rate of the screen the window stands on; 0 when SDL does not say.
int RefreshRate(SDL_Window* window)
{
    SDL_DisplayMode mode;
    const int screen = SDL_GetWindowDisplayIndex(window);
    // When the window's screen cannot be found (a negative index), the first screen's mode is
    // asked for.
    if (SDL_GetCurrentDisplayMode(screen >= 0 ? screen : 0, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

} // namespace

std::unique_ptr<TSdlSurfacePresenter> TSdlSurfacePresenter::Open(SDL_Window* window, int width,
                                                                 int height, bool vsync)
{
    std::unique_ptr<TX11WindowImage> image = TX11WindowImage::Open(window);
    // Open fails only when there is neither a shared image nor a usable window surface. The window
    // surface is fetched again on each draw, since SDL may replace it.
    if (image == nullptr && GetTakenSurface(window) == nullptr)
        return nullptr;
    return std::unique_ptr<TSdlSurfacePresenter>(
        new TSdlSurfacePresenter(window, std::move(image), width, height, vsync));
}

TSdlSurfacePresenter::TSdlSurfacePresenter(SDL_Window* window,
                                           std::unique_ptr<TX11WindowImage> image, int width,
                                           int height, bool vsync)
    : mWindow(window), mImage(std::move(image)), mWidth(width), mHeight(height)
{
    // The refresh rate is read here, and again on each SetVSync.
    mPacer.SetRefreshRate(RefreshRate(window));
    mPacer.SetOn(vsync);
}

TSdlSurfacePresenter::~TSdlSurfacePresenter()
{
    // The wrapper does not own the image's pixels, so freeing it leaves them to mImage.
    SDL_FreeSurface(mImageSurface);
}

std::string TSdlSurfacePresenter::Describe() const
{
    std::string text = mImage ? "shared X image, no GL" : "window surface, no GL";
    if (mPacer.IsOn())
        text += ", paced to " + std::to_string(1'000'000 / mPacer.GetPeriod()) + " Hz";
    return text;
}

SDL_Surface* TSdlSurfacePresenter::BeginDrawing()
{
    // With a shared image, SDL's window surface is never asked for.
    SDL_Surface* surface = mImage ? GetImageSurface() : GetTakenSurface(mWindow);
    if (surface == nullptr)
        return nullptr;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        TPlatformLog::Write("display: cannot lock the window's surface: %s", SDL_GetError());
        return nullptr;
    }
    return surface;
}

SDL_Surface* TSdlSurfacePresenter::GetImageSurface()
{
    if (!mImage->FitWindow())
        return nullptr;
    // The wrapper is kept while the image still has the same buffer and size; once FitWindow has
    // remade the image, a new wrapper is made over the new buffer.
    if (mImageSurface != nullptr && mImageSurface->pixels == mImage->GetPixels() &&
        mImageSurface->w == mImage->GetWidth() && mImageSurface->h == mImage->GetHeight())
        return mImageSurface;
    SDL_FreeSurface(mImageSurface);
    mImageSurface = SDL_CreateRGBSurfaceWithFormatFrom(mImage->GetPixels(), mImage->GetWidth(),
                                                       mImage->GetHeight(), 32, mImage->GetPitch(),
                                                       SDL_PIXELFORMAT_RGB888);
    if (mImageSurface == nullptr)
        TPlatformLog::Write("display: no surface over the shared X image: %s", SDL_GetError());
    return mImageSurface;
}

bool TSdlSurfacePresenter::Finish(SDL_Surface* surface, const SDL_Rect* area)
{
    // The surface is unlocked before its pixels are pushed to the window.
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    // Without a shared image, SDL copies the whole surface or the one rectangle to the window;
    // with one, Put pushes the image. Put reports nothing, so that path counts as success.
    if (!mImage)
        return (area != nullptr ? SDL_UpdateWindowSurfaceRects(mWindow, area, 1)
                                : SDL_UpdateWindowSurface(mWindow)) == 0;
    if (area != nullptr)
        mImage->Put(area->x, area->y, area->w, area->h);
    else
        mImage->Put();
    return true;
}

bool TSdlSurfacePresenter::PresentPart(const uint32_t* pixels, int pitch,
                                       const TDisplayOutput::TFrameArea& changed)
{
    // Bars of a new picture or size are painted by a whole present.
    if (!mHasFrame || mFit.IsEmpty() ||
        (mSideBarsStale && mFit.HasBars(mTargetWidth, mTargetHeight)))
        return Present(pixels, pitch);
    SDL_Surface* surface = BeginDrawing();
    if (surface == nullptr)
        return false;
    // The partial copy maps frame pixels one to one. A different surface, a moved buffer or a
    // scaled frame (fit size not equal to frame size) takes the whole present instead, after the
    // lock taken by BeginDrawing is released.
    if (!IsSameSurface(surface) || mFit.width != mWidth || mFit.height != mHeight) {
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        return Present(pixels, pitch);
    }
    // The pointer's place before erasing, so that it can be added to the area pushed.
    const SDL_Rect pointerBefore = mUnder;
    ErasePointer(surface);
    SDL_Rect area{};
    const SDL_Rect frame = {0, 0, mWidth, mHeight};
    const SDL_Rect part = {changed.left, changed.top, changed.right - changed.left,
                           changed.bottom - changed.top};
    // changed is in frame pixels and may reach outside the frame, so it is clipped first, then
    // moved into window pixels. For changed left 300, right 700 on a 640-wide frame with fit left
    // 240, the area is 340 wide at frame x 300 and is pushed at window x 540.
    if (!changed.IsEmpty() && SDL_IntersectRect(&part, &frame, &area)) {
        mScaler.CopyPart(pixels, pitch, Row(surface, mFit.top) + mFit.left, surface->pitch / 4,
                         area.x, area.y, area.x + area.w, area.y + area.h);
        area.x += mFit.left;
        area.y += mFit.top;
    }
    DrawPointer(surface);
    // The pointer's place before and now, when it moved or was drawn over.
    const bool moved = pointerBefore.x != mUnder.x || pointerBefore.y != mUnder.y ||
                       pointerBefore.w != mUnder.w || pointerBefore.h != mUnder.h;
    // When the pointer moved, or the changed area overlapped it, the pushed area grows to the
    // union with both of its places, so its old place is shown erased and its new one drawn.
    if (moved || (area.w > 0 && SDL_HasIntersection(&area, &mUnder))) {
        for (const SDL_Rect& pointer : {pointerBefore, mUnder})
            if (pointer.w > 0 && pointer.h > 0) {
                if (area.w > 0)
                    SDL_UnionRect(&area, &pointer, &area);
                else
                    area = pointer;
            }
    }
    // Nothing changed and the pointer stayed where it was, so nothing is pushed and no pacing wait
    // is spent.
    if (area.w <= 0 || area.h <= 0) {
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        return true;
    }
    WaitForRefresh();
    return Finish(surface, &area);
}

bool TSdlSurfacePresenter::Present(const uint32_t* pixels, int pitch)
{
    SDL_Surface* surface = BeginDrawing();
    if (surface == nullptr)
        return false;
    // The fit, the scaler's sizes and the bar images depend on the surface's size. They are worked
    // out again only when that size changes, for example after a resize or a change of mode.
    if (surface->w != mTargetWidth || surface->h != mTargetHeight) {
        mTargetWidth = surface->w;
        mTargetHeight = surface->h;
        mFit = TFrameFit::Make(mWidth, mHeight, mTargetWidth, mTargetHeight);
        mScaler.SetSizes(mWidth, mHeight, mFit.width, mFit.height);
        mSideBarsStale = true;
    }
    FillBars(surface);
    if (!mFit.IsEmpty())
        mScaler.Scale(pixels, pitch, Row(surface, mFit.top) + mFit.left, surface->pitch / 4);
    // The bars and the frame have just covered the old pointer, so there is nothing to erase;
    // DrawPointer keeps what lies under the new one.
    mUnder = SDL_Rect{};
    DrawPointer(surface);
    // The surface and buffer now holding this frame are remembered, so PresentPart and ShowAgain
    // can tell whether the frame is still there.
    mShownSurface = surface;
    mShownPixels = surface->pixels;
    mHasFrame = true;
    // Pacing comes after drawing and just before the push, so the drawing time counts toward the
    // period.
    WaitForRefresh();
    return Finish(surface);
}

void TSdlSurfacePresenter::WaitForRefresh()
{
    // The pacer gives the time left until the next refresh is due and is then told when this
    // present happened.
    const int64_t wait = mPacer.TimeUntilDue(NowMicroseconds());
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
    mPacer.Presented(NowMicroseconds());
}

bool TSdlSurfacePresenter::ShowAgain()
{
    if (!mHasFrame)
        return false;
    SDL_Surface* surface = BeginDrawing();
    if (surface == nullptr)
        return false;
    // SDL handed over a new surface or buffer, which does not hold the frame. ShowAgain keeps
    // failing from now on until a Present draws a frame again.
    if (!IsSameSurface(surface)) {
        mHasFrame = false;
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
        return false;
    }
    // The old place is restored and the pointer drawn where SetPointerPlace put it last. The whole
    // surface is pushed, without pacing.
    ErasePointer(surface);
    DrawPointer(surface);
    return Finish(surface);
}

bool TSdlSurfacePresenter::IsSameSurface(const SDL_Surface* surface) const
{
    return surface == mShownSurface && surface->pixels == mShownPixels &&
           surface->w == mTargetWidth && surface->h == mTargetHeight;
}

void TSdlSurfacePresenter::SetVSync(bool on)
{
    mPacer.SetRefreshRate(RefreshRate(mWindow));
    mPacer.SetOn(on);
}

bool TSdlSurfacePresenter::Restore()
{
    // There are no textures to remake. Clearing the cached sizes and fit makes the next Present
    // work them out again and paint the bars anew; the pacer starts over.
    mHasFrame = false;
    mUnder = SDL_Rect{};
    mTargetWidth = 0;
    mTargetHeight = 0;
    mFit = TFrameFit{};
    mSideBarsStale = true;
    mPacer.Reset();
    return true;
}

void TSdlSurfacePresenter::FillBars(SDL_Surface* surface)
{
    // A frame that fills the surface leaves no bars to paint.
    if (!mFit.HasBars(surface->w, surface->h))
        return;
    if (mSideBarsStale)
        PrepareSideBars();
    const int right = mFit.left + mFit.width;
    const int rightWidth = surface->w - right;
    const bool pictured = !mLeftBar.empty();
    for (int y = 0; y < surface->h; ++y) {
        uint32_t* row = Row(surface, y);
        // Rows above or below the frame are filled with the bar colour. Rows beside it get the
        // prepared picture rows when there are any, or the bar colour otherwise.
        if (y < mFit.top || y >= mFit.top + mFit.height) {
            std::fill(row, row + surface->w, kBarColour);
        } else if (pictured) {
            // mLeftBar holds mFit.left pixels per row and mRightBar holds rightWidth pixels.
            // PrepareSideBars makes them only when fit.top is 0, so every row lies beside the
            // frame and y stays inside them.
            std::memcpy(row, &mLeftBar[static_cast<size_t>(y) * mFit.left],
                        static_cast<size_t>(mFit.left) * 4);
            std::memcpy(row + right, &mRightBar[static_cast<size_t>(y) * rightWidth],
                        static_cast<size_t>(rightWidth) * 4);
        } else {
            std::fill(row, row + mFit.left, kBarColour);
            std::fill(row + right, row + surface->w, kBarColour);
        }
    }
}

void TSdlSurfacePresenter::PrepareSideBars()
{
    mSideBarsStale = false;
    mLeftBar.clear();
    mRightBar.clear();
    const int rightWidth = mTargetWidth - mFit.left - mFit.width;
    // Just as in the renderer presenter, the picture goes only on left and right bars of at least
    // one column each; otherwise both vectors stay empty and FillBars paints the bar colour.
    if (mSideBarPixels.empty() || mFit.IsEmpty() || mFit.top != 0 || mFit.left < 1 ||
        rightWidth < 1)
        return;
    TFrameScaler scaler;
    // Each bar gets the picture scaled to its own width and the full height, since the two bar
    // widths may differ.
    scaler.SetSizes(mSideBarWidth, mSideBarHeight, mFit.left, mTargetHeight);
    mLeftBar.resize(static_cast<size_t>(mFit.left) * mTargetHeight);
    scaler.Scale(mSideBarPixels.data(), mSideBarWidth, mLeftBar.data(), mFit.left);
    scaler.SetSizes(mSideBarWidth, mSideBarHeight, rightWidth, mTargetHeight);
    mRightBar.resize(static_cast<size_t>(rightWidth) * mTargetHeight);
    scaler.Scale(mSideBarPixels.data(), mSideBarWidth, mRightBar.data(), rightWidth);
    for (int y = 0; y < mTargetHeight; ++y) {
        uint32_t* row = &mRightBar[static_cast<size_t>(y) * rightWidth];
        // Reversing each row of the right bar mirrors it against the left one.
        std::reverse(row, row + rightWidth);
    }
}

// Keeps the pixels under the pointer, then blends its image over them by its alpha.
void TSdlSurfacePresenter::DrawPointer(SDL_Surface* surface)
{
    // Cleared first, so that a hidden pointer or one wholly off the surface leaves nothing for
    // ErasePointer to restore.
    mUnder = SDL_Rect{};
    if (!mPointerShown || mPointerPixels.empty())
        return;
    const SDL_Rect image = {mPointerLeft, mPointerTop, mPointerWidth, mPointerHeight};
    const SDL_Rect bounds = {0, 0, surface->w, surface->h};
    // Only the part inside the surface is kept and blended, and the source offsets skip the
    // clipped part: a pointer at left -5 gives mUnder.x 0 and reads from column 5 of its image.
    if (!SDL_IntersectRect(&image, &bounds, &mUnder))
        return;
    mUnderPixels.resize(static_cast<size_t>(mUnder.w) * mUnder.h);
    for (int y = 0; y < mUnder.h; ++y) {
        uint32_t* row = Row(surface, mUnder.y + y) + mUnder.x;
        std::memcpy(&mUnderPixels[static_cast<size_t>(y) * mUnder.w], row,
                    static_cast<size_t>(mUnder.w) * 4);
        const uint32_t* source =
            &mPointerPixels[static_cast<size_t>(mUnder.y - image.y + y) * mPointerWidth +
                            (mUnder.x - image.x)];
        for (int x = 0; x < mUnder.w; ++x) {
            const int alpha = static_cast<int>(source[x] >> 24);
            // alpha + (alpha >> 7) maps 0–255 onto 0–256: 255 gives 256, 128 gives 129 and 127
            // stays 127, so a fully opaque pixel gets the full weight.
            row[x] = TFrameScaler::Blend(row[x], source[x], alpha + (alpha >> 7));
        }
    }
}

void TSdlSurfacePresenter::ErasePointer(SDL_Surface* surface)
{
    // The kept pixels belong to the surface they were taken from; callers first check
    // IsSameSurface.
    for (int y = 0; y < mUnder.h; ++y)
        std::memcpy(Row(surface, mUnder.y + y) + mUnder.x,
                    &mUnderPixels[static_cast<size_t>(y) * mUnder.w],
                    static_cast<size_t>(mUnder.w) * 4);
    // Emptied so that a second erase restores nothing.
    mUnder = SDL_Rect{};
}
