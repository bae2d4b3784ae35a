#pragma once

#include "engine/platform/TFrameFit.h"
#include "engine/platform/TFramePacer.h"
#include "engine/platform/TFrameScaler.h"
#include "engine/platform/sdl/TSdlPresenter.h"
#include "engine/platform/sdl/TX11WindowImage.h"

#include <SDL.h>

#include <memory>
#include <vector>

// Frames written straight into the window's own surface (SDL_GetWindowSurface) and shown
// with SDL_UpdateWindowSurface: on X11 a shared-memory image, with no renderer and no GL
// stack loaded (the video system asks SDL for a framebuffer without acceleration). A frame
// of the window's size is copied; another size is scaled by TFrameScaler into the place
// TFrameFit gives it, keeping its shape, with bars of kBarColour beside (or above and
// below) it; bars beside it show the side bars' picture instead, when there is one,
// scaled once per window size. vsync paces frames to the screen's refresh rate (TFramePacer). A
// pointer drawn by the presenter is blended over the frame, with the pixels under it kept, so that
// moving it repaints only the frame shown.
//
// Takes window surfaces of 32-bit pixels with red, green and blue from high byte to low
// (SDL's RGB888 and ARGB8888), which X11's 24- and 32-bit visuals give.
//
// On X11 the frames go into an image shared with the server instead (TX11WindowImage),
// wrapped in a surface of our own, so that showing one does not wait for the server;
// where the server shares no memory with us, the window's surface serves. A frame that
// differs from the last one in a part only (PresentPart) is copied and shown in that part.
class TSdlSurfacePresenter final : public TSdlPresenter
{
public:
    // Null, with a log line, when the window has no surface or one of other pixels.
    // window must outlive the presenter.
    static std::unique_ptr<TSdlSurfacePresenter> Open(SDL_Window* window, int width, int height,
                                                      bool vsync);

    std::string Describe() const override;
    bool Present(const uint32_t* pixels, int pitch) override;
    // A frame of the window's size over the last one shown copies and shows only the part
    // that changed (and where the pointer was and is), nothing when nothing did; else as
    // Present.
    bool PresentPart(const uint32_t* pixels, int pitch,
                     const TDisplayOutput::TFrameArea& changed) override;
    bool ShowAgain() override;
    void SetVSync(bool on) override;
    bool Restore() override;
    ~TSdlSurfacePresenter() override;

    // What fills the window beside a frame of another shape: opaque black.
    static constexpr uint32_t kBarColour = 0xFF000000u;

private:
    void OnSideBarPicture() override { mSideBarsStale = true; }
    TSdlSurfacePresenter(SDL_Window* window, std::unique_ptr<TX11WindowImage> image, int width,
                         int height, bool vsync);
    // The surface frames go into now, locked; null with a log line when there is none or
    // its pixels are not of a kind taken. Unlock with Finish.
    SDL_Surface* BeginDrawing();
    // The surface over the shared image, made anew when the image was.
    SDL_Surface* GetImageSurface();
    // Unlocks surface and shows it in the window (only area of it, when given).
    bool Finish(SDL_Surface* surface, const SDL_Rect* area = nullptr);
    void WaitForRefresh();
    // Paints what the frame leaves of the surface with the side bars' picture or kBarColour.
    void FillBars(SDL_Surface* surface);
    // Scales the side bars' picture to the bars of the current fit (none: left empty).
    void PrepareSideBars();
    bool IsSameSurface(const SDL_Surface* surface) const;
    void DrawPointer(SDL_Surface* surface);
    void ErasePointer(SDL_Surface* surface);

    SDL_Window* mWindow;
    std::unique_ptr<TX11WindowImage> mImage; // null: the window's own surface
    SDL_Surface* mImageSurface = nullptr;    // ours, over mImage's pixels
    int mWidth;
    int mHeight;
    TFrameScaler mScaler;
    TFrameFit mFit;
    int mTargetWidth = 0;
    int mTargetHeight = 0;
    TFramePacer mPacer;
    // The side bars' picture at the left bar's size, and mirrored at the right one's; empty
    // without a picture or side bars. Stale after the picture or the window's size changed.
    std::vector<uint32_t> mLeftBar;
    std::vector<uint32_t> mRightBar;
    bool mSideBarsStale = true;
    // The surface the last frame went into, and its pixels: a surface SDL made anew (the
    // window changed size) holds no frame.
    const SDL_Surface* mShownSurface = nullptr;
    const void* mShownPixels = nullptr;
    bool mHasFrame = false;

    // The frame's pixels under the drawn pointer (empty rectangle: none).
    SDL_Rect mUnder{};
    std::vector<uint32_t> mUnderPixels;
};
