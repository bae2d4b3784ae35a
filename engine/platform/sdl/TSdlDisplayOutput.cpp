/*
 * Drives one SDL window as the frame output. Open sets the window mode, checks that full screen
 * was granted and creates a presenter, preferring the window surface when that presentation was
 * chosen and falling back to an SDL renderer. PresentPart first restores the presenter's surfaces
 * when an SDL event watch has flagged a render reset. The side-bar picture and the pointer image
 * are kept here as copies, so every new presenter gets them again. The pointer is a system colour
 * cursor where SDL can make one; otherwise the presenter draws the stored pixels at the tracked
 * place less the hot spot.
 */
#include "engine/platform/sdl/TSdlDisplayOutput.h"

#include "engine/platform/TPlatformLog.h"
#include "engine/platform/sdl/SdlShownSize.h"
#include "engine/platform/sdl/TSdlRendererPresenter.h"
#include "engine/platform/sdl/TSdlSurfacePresenter.h"

#include <cstdio>

namespace {

// None gives no flag, which SDL shows as a plain box.
Uint32 MessageFlags(TDisplayOutput::TMessageIcon icon)
{
    switch (icon) {
    case TDisplayOutput::TMessageIcon::Warning:
        return SDL_MESSAGEBOX_WARNING;
    case TDisplayOutput::TMessageIcon::Stop:
        return SDL_MESSAGEBOX_ERROR;
    case TDisplayOutput::TMessageIcon::None:
        break;
    }
    return 0;
}

} // namespace

TSdlDisplayOutput::TSdlDisplayOutput(SDL_Window* window, const std::atomic<bool>* connectionLost,
                                     TSdlPresentation presentation)
    : mWindow(window), mConnectionLost(connectionLost), mPresentation(presentation)
{
    // The watch holds this pointer, so the destructor must remove it before the object goes.
    SDL_AddEventWatch(&TSdlDisplayOutput::WatchEvents, this);
}

// The presentation comes from the render-driver hint, as ChooseSdlPresentation reads it.
TSdlDisplayOutput::TSdlDisplayOutput(SDL_Window* window, const std::atomic<bool>* connectionLost)
    : TSdlDisplayOutput(window, connectionLost,
                        ChooseSdlPresentation(SDL_GetHint(SDL_HINT_RENDER_DRIVER)))
{
}

TSdlDisplayOutput::~TSdlDisplayOutput()
{
    // Removed first, so that no event reaches a half-destroyed object; the default cursor is made
    // current before the own one is freed.
    SDL_DelEventWatch(&TSdlDisplayOutput::WatchEvents, this);
    Close();
    if (mCursor != nullptr) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(mCursor);
    }
}

// Runs where SDL queues the event: the main thread, inside the renderer or the pump.
int TSdlDisplayOutput::WatchEvents(void* self, SDL_Event* event)
{
    // Only flagged here; the next PresentPart restores the surfaces on the main path.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<TSdlDisplayOutput*>(self)->mTexturesReset = true;
    return 0;
}

int TSdlDisplayOutput::GetScreen() const
{
    // SDL gives a negative index on failure, and screen 0 is used then.
    const int screen = SDL_GetWindowDisplayIndex(mWindow);
    return screen >= 0 ? screen : 0;
}

TDisplayOutput::TDesktopMode TSdlDisplayOutput::GetDesktopMode()
{
    // Fields keep their defaults when SDL cannot answer.
    TDesktopMode desktop;
    SDL_DisplayMode mode;
    const int screen = GetScreen();
    if (SDL_GetDesktopDisplayMode(screen, &mode) == 0) {
        desktop.width = mode.w;
        desktop.height = mode.h;
    } else {
        TPlatformLog::Write("display: no desktop mode for screen %d: %s", screen, SDL_GetError());
    }
    // The refresh rate comes from the current mode, not the desktop mode, and is skipped quietly
    // on failure.
    if (SDL_GetCurrentDisplayMode(screen, &mode) == 0)
        desktop.refreshRate = mode.refresh_rate;
    return desktop;
}

bool TSdlDisplayOutput::Open(int width, int height, bool fullScreen, bool vsync)
{
    // Closing first means a failed Open leaves no presenter behind.
    Close();
    if (width <= 0 || height <= 0)
        return false;
    if (IsConnectionLost()) {
        TPlatformLog::Write("display: no connection to the window system");
        return false;
    }
    if (!SetWindowMode(width, height, fullScreen))
        return false;
    // Recorded before GiveUpFullScreenNotGranted, which restores the window at this size.
    mFrameWidth = width;
    mFrameHeight = height;
    mFullScreen = fullScreen;
    GiveUpFullScreenNotGranted();
    // A fresh presenter has fresh surfaces, so an older reset flag would only force a needless
    // Restore.
    mTexturesReset = false;
    mPresenter = OpenPresenter(width, height, vsync);
    if (mPresenter == nullptr)
        return false;
    // A new presenter starts without the stored pointer and side-bar images, so they are given
    // again.
    if (mDrawsPointer)
        mPresenter->SetPointerImage(mCursorPixels.data(), mCursorWidth, mCursorHeight);
    if (!mSideBarPixels.empty())
        mPresenter->SetSideBarPicture(mSideBarPixels.data(), mSideBarWidth, mSideBarHeight);
    return true;
}

std::unique_ptr<TSdlPresenter> TSdlDisplayOutput::OpenPresenter(int width, int height,
                                                                bool vsync) const
{
    // A surface presenter that fails is logged and replaced by the renderer; a null from the
    // renderer makes Open fail.
    if (mPresentation == TSdlPresentation::WindowSurface) {
        if (auto presenter = TSdlSurfacePresenter::Open(mWindow, width, height, vsync))
            return presenter;
        TPlatformLog::Write("display: showing frames through an SDL renderer instead");
    }
    return TSdlRendererPresenter::Open(mWindow, width, height, vsync);
}

bool TSdlDisplayOutput::SetWindowMode(int width, int height, bool fullScreen)
{
    // Full screen keeps the desktop's mode rather than changing the video mode, so width and
    // height only matter when windowed.
    if (SDL_SetWindowFullscreen(mWindow, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        TPlatformLog::Write("display: cannot make the window %s: %s",
                            fullScreen ? "full screen" : "windowed", SDL_GetError());
        return false;
    }
    if (fullScreen)
        return true;
    SDL_SetWindowBordered(mWindow, SDL_TRUE);
    SDL_SetWindowSize(mWindow, width, height);
    SDL_Rect usable;
    // Without usable bounds the position is left as it is, and the mode still counts as set.
    if (SDL_GetDisplayUsableBounds(GetScreen(), &usable) != 0)
        return true;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    // Only the top and left edges are pulled in: at y 0 with a usable area starting at y 28, the
    // window moves to y 28.
    if (x < usable.x || y < usable.y)
        SDL_SetWindowPosition(mWindow, x < usable.x ? usable.x : x, y < usable.y ? usable.y : y);
    return true;
}

// SDL returns from a full-screen request once the window manager acted on it, or after
// waiting for it in vain, so the window's size is settled by then.
void TSdlDisplayOutput::GiveUpFullScreenNotGranted()
{
    // Skipped while windowed, with the connection lost, or while the window is hidden; Show checks
    // again once it has shown the window.
    if (!mFullScreen || IsConnectionLost() || (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN) == 0)
        return;
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(GetScreen(), &screen) != 0)
        return; // nothing to compare with: SDL's word is taken
    int width = 0;
    int height = 0;
    GetSdlShownSize(mWindow, width, height);
    // Example: a 1280x720 window on a 1920x1080 screen was not granted full screen and goes back
    // to windowed at the frame size.
    if (width >= screen.w && height >= screen.h)
        return;
    TPlatformLog::Write("display: full screen was not granted: the window stays %dx%d on a %dx%d "
                        "screen; windowed again at %dx%d",
                        width, height, screen.w, screen.h, mFrameWidth, mFrameHeight);
    mFullScreen = false;
    // The result is not checked; mFullScreen is already false either way.
    SetWindowMode(mFrameWidth, mFrameHeight, false);
}

void TSdlDisplayOutput::Close()
{
    // Only the presenter goes; the window and the stored pointer and side-bar images stay for the
    // next Open.
    mPresenter.reset();
}

std::string TSdlDisplayOutput::Describe() const
{
    return mPresenter ? mPresenter->Describe() : std::string();
}

void TSdlDisplayOutput::CentreOnScreen()
{
    if (IsConnectionLost())
        return;
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(GetScreen(), &screen) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(mWindow, &width, &height);
    // A window larger than its screen keeps that side at the screen's edge.
    const int x = width < screen.w ? screen.x + (screen.w - width) / 2 : screen.x;
    // Example: a 1280x720 window on a 1920x1080 screen at the origin goes to 320, 180.
    const int y = height < screen.h ? screen.y + (screen.h - height) / 2 : screen.y;
    SDL_SetWindowPosition(mWindow, x, y);
}

void TSdlDisplayOutput::GetWindowPosition(int& x, int& y)
{
    SDL_GetWindowPosition(mWindow, &x, &y);
}

void TSdlDisplayOutput::GetWindowSize(int& width, int& height)
{
    SDL_GetWindowSize(mWindow, &width, &height);
}

void TSdlDisplayOutput::Show(bool activate)
{
    if (IsConnectionLost())
        return;
    SDL_ShowWindow(mWindow);
    if (activate)
        SDL_RaiseWindow(mWindow);
    GiveUpFullScreenNotGranted();
}

bool TSdlDisplayOutput::Present(const uint32_t* pixels, int pitch)
{
    // An area of 1<<30 on each side from the origin is larger than any frame, standing for the
    // whole of it.
    return PresentPart(pixels, pitch, TFrameArea{0, 0, 1 << 30, 1 << 30});
}

bool TSdlDisplayOutput::PresentPart(const uint32_t* pixels, int pitch, const TFrameArea& changed)
{
    if (mPresenter == nullptr)
        return false;
    // exchange clears the flag, so one reset is restored once; a failed restore drops the frame.
    if (mTexturesReset.exchange(false) && !RestoreSurfaces())
        return false;
    // Set before every present, so a drawn pointer follows the latest TrackPointer.
    PlacePointer();
    // A failed present gets one retry on restored surfaces, presenting the whole frame rather than
    // only the changed area.
    if (mPresenter->PresentPart(pixels, pitch, changed))
        return true;
    // Surfaces lost without a word: once more with new ones.
    if (RestoreSurfaces() && mPresenter->Present(pixels, pitch))
        return true;
    TPlatformLog::Write("display: cannot present a frame: %s", SDL_GetError());
    return false;
}

void TSdlDisplayOutput::SetVSync(bool on)
{
    if (mPresenter != nullptr)
        mPresenter->SetVSync(on);
}

bool TSdlDisplayOutput::RestoreSurfaces()
{
    return mPresenter != nullptr && mPresenter->Restore();
}

void TSdlDisplayOutput::ShowMessage(TMessageIcon icon, const char* caption, const char* text)
{
    // SDL gives 0 on success; on failure the text is logged and also written to stderr, so it is
    // not lost.
    if (SDL_ShowSimpleMessageBox(MessageFlags(icon), caption, text, mWindow) == 0)
        return;
    TPlatformLog::Write("display: message box \"%s\" not shown (%s): %s", caption, SDL_GetError(),
                        text);
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

void TSdlDisplayOutput::SetSideBarPicture(const uint32_t* pixels, int width, int height)
{
    // A null or empty picture clears the copy, and the presenter is then given null with the
    // earlier sizes.
    mSideBarPixels.clear();
    if (pixels != nullptr && width > 0 && height > 0) {
        // Copied as width*height pixels with no padding, so each row is exactly width pixels long.
        mSideBarPixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
        mSideBarWidth = width;
        mSideBarHeight = height;
    }
    if (mPresenter != nullptr)
        mPresenter->SetSideBarPicture(mSideBarPixels.empty() ? nullptr : mSideBarPixels.data(),
                                      mSideBarWidth, mSideBarHeight);
}

void TSdlDisplayOutput::SetCursorImage(const uint32_t* pixels, int width, int height, int hotX,
                                       int hotY)
{
    // The old cursor is freed only after SelectPointer has made another cursor current.
    SDL_Cursor* previous = mCursor;
    mCursor = nullptr;
    mDrawsPointer = false;
    mCursorPixels.clear();
    if (pixels != nullptr && width > 0 && height > 0) {
        mCursorPixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
        mCursorWidth = width;
        mCursorHeight = height;
        mHotX = hotX;
        mHotY = hotY;
        // The surface only borrows mCursorPixels as ARGB8888 with a pitch of width*4, and is freed
        // right after the cursor is made.
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
            mCursorPixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (image != nullptr) {
            mCursor = SDL_CreateColorCursor(image, hotX, hotY);
            SDL_FreeSurface(image);
        }
        // When SDL makes no colour cursor, the output draws the pointer over the frame instead.
        if (mCursor == nullptr) {
            TPlatformLog::Write("display: the pointer is drawn over the frame (%s)",
                                SDL_GetError());
            mDrawsPointer = true;
        }
    }
    SelectPointer();
    if (previous != nullptr)
        SDL_FreeCursor(previous);
    // The presenter gets pixels only when it is to draw the pointer; null tells it to draw none.
    if (mPresenter != nullptr)
        mPresenter->SetPointerImage(mDrawsPointer ? mCursorPixels.data() : nullptr, mCursorWidth,
                                    mCursorHeight);
}

void TSdlDisplayOutput::ShowCursor(bool show)
{
    mCursorShown = show;
    SelectPointer();
    // A drawn pointer appears or goes only when the frame is shown again.
    if (mDrawsPointer)
        ShowAgain();
}

// Hidden, or drawn by the output, the system's pointer is the arrow and not shown.
void TSdlDisplayOutput::SelectPointer()
{
    const bool ownImage = mCursorShown && mCursor != nullptr;
    SDL_SetCursor(ownImage ? mCursor : SDL_GetDefaultCursor());
    SDL_ShowCursor(mCursorShown && !mDrawsPointer ? SDL_ENABLE : SDL_DISABLE);
}

bool TSdlDisplayOutput::IsDrawingPointer() const
{
    // Negative coordinates count as no place, so nothing is drawn there.
    return mDrawsPointer && mCursorShown && mPointerX >= 0 && mPointerY >= 0;
}

void TSdlDisplayOutput::TrackPointer(int x, int y)
{
    // Shown again only when a drawn pointer moved; a system cursor moves by itself.
    const bool moved = x != mPointerX || y != mPointerY;
    mPointerX = x;
    mPointerY = y;
    if (moved && mDrawsPointer && mCursorShown)
        ShowAgain();
}

// Tells the presenter where the pointer it draws stands, and whether it is drawn.
void TSdlDisplayOutput::PlacePointer()
{
    // Offset by the hot spot: a pointer at 100, 50 with hot spot 3, 2 puts the image at 97, 48.
    if (mPresenter != nullptr)
        mPresenter->SetPointerPlace(mPointerX - mHotX, mPointerY - mHotY, IsDrawingPointer());
}

bool TSdlDisplayOutput::ShowAgain()
{
    // The place is set first, so the re-shown frame carries the pointer where it stands now.
    PlacePointer();
    return mPresenter != nullptr && mPresenter->ShowAgain();
}
