/*
 * Decides when and how the display opens and how it recovers. SetDisplay filters a request: a
 * failed state, re-entry, the host kind, a minimised or inactive window, low video memory, an
 * unchanged mode. OpenDisplay then releases cached assets, closes the back buffer and asks the
 * context to Create. On failure FallBack tries the other mode once through a nested SetDisplay; on
 * success OnDisplayOpened shows the window, opens the back buffer and restores assets.
 * PresentFrame and Restore handle a display that stops showing frames. mState carries outcomes
 * between these calls, and mInSetup and mRestoring, held by TFlagScope, turn away nested calls.
 */
#include "engine/graphics/TDisplaySetup.h"

#include "engine/foundation/assets/TAssetManager.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "engine/foundation/core/TCommandLine.h"
#include "engine/foundation/files/TFile.h"
#include "engine/foundation/host/TMsnZylomHandler.h"
#include "engine/foundation/xml/TXmlNode.h"
#include "engine/graphics/TDXContext.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/graphics/TGraphicsHost.h"

#include <cstdlib>

namespace {

// Read at construction and written by OutOfVideoMemory.
const char kDisplaySettings[] = "common:display.xml";

TGraphicsHost& Host()
{
    return TGraphicsHost::Get();
}

// Sets a flag (in set-up, restoring) for a scope and clears it on every way out.
class TFlagScope
{
public:
    // FallBack clears mInSetup by hand before its nested SetDisplay; the outer scope's destructor
    // clears it again when the outer call returns.
    explicit TFlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~TFlagScope() { mFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& mFlag;
};

} // namespace

TDisplaySetup::TDisplaySetup(TDxDisplayHandler& handler)
    : mHandler(handler), mContext(std::make_unique<TDXContext>())
{
    // In host mode the file is not read, so the flag starts false.
    if (!HasPqSwitch())
        ReadDisplaySettings();
}

TDisplaySetup::~TDisplaySetup() = default;

void TDisplaySetup::ReadDisplaySettings()
{
    TXmlNode root;
    if (!root.LoadFile(kDisplaySettings))
        return;
    const TXmlNode* settings = root.FindChild("Settings");
    if (settings == nullptr)
        return;
    // Any value atoi reads as nonzero sets the flag; the "1" that OutOfVideoMemory writes does.
    mLowVideoMemory = std::atoi(settings->GetAttribute("LowMemoryVideo").CStr()) != 0;
    if (mLowVideoMemory)
        TraceLog("%s", kLowMemorySettingLog);
}

// ---- state ----

void TDisplaySetup::MarkBroken()
{
    if (mState == TDisplayState::Closed || mState == TDisplayState::Open)
        mState = TDisplayState::Broken;
    // The time is noted even when the state is kept, so MarkBrokenThrottled measures from the
    // latest marking.
    mBrokenTime = Host().GetTimer();
}

void TDisplaySetup::MarkBrokenThrottled()
{
    // An Open display is marked at once. Otherwise, with a marking at timer 1000, a call at 1200
    // does nothing and one at 1251 marks.
    if (mState == TDisplayState::Open || Host().GetTimer() - mBrokenTime > 250)
        MarkBroken();
}

void TDisplaySetup::OnBackBufferOpened()
{
    // A back buffer opening does not undo a failure.
    if (mState != TDisplayState::Failed)
        mState = TDisplayState::Open;
}

void TDisplaySetup::Fail(const char* cause)
{
    TraceLog(kFailedLog, cause);
    mState = TDisplayState::Failed;
    Host().PostQuitMessage(0);
}

// ---- set-up ----

// Every way out clears the in-set-up flag; a call made while one runs (from a window
// message handled meanwhile) waits 50 ms and does nothing.
void TDisplaySetup::SetDisplay(const TDisplayRequest& request)
{
    if (mState == TDisplayState::Failed) {
        TraceLog("graphics: display: %dx%d refused: the display has failed", request.width,
                 request.height);
        return;
    }
    // The nested request is dropped, not queued, after the pause.
    if (mInSetup) {
        Host().Sleep(50);
        return;
    }
    TFlagScope inSetup(mInSetup);
    bool fullScreen = request.fullScreen;
    bool quiet = request.quiet;
    // A host of this kind always gets a quiet window, whatever was asked.
    if (TMsnZylomHandler::IsZylomHost()) {
        fullScreen = false;
        quiet = true;
    }
    if (!Host().CanShowDisplay())
        return;
    if (Host().GetActivity().minimized) {
        // The request is dropped, not kept, so a later call must ask again.
        Host().Sleep(100);
        return;
    }
    if (mLowVideoMemory) {
        // Short of video memory, host mode is fatal; otherwise full screen is forced.
        if (HasPqSwitch()) {
            ShowMessage(TDisplayOutput::TMessageIcon::Warning, "Error",
                        "You cannot run this application at your current screen resolution or "
                        "bit depth (out of memory). Change your display settings and run again. "
                        "Closing other applications might also help.");
            Fail("out of video memory in host mode");
            return;
        }
        TraceLog("%s", kFullScreenForLowMemoryLog);
        fullScreen = true;
    }
    const bool active = IsActiveForSetup();
    if (!active && !request.force)
        return;
    const TGraphicsHost::THosting hosting = Host().GetHosting();
    // axTest hosting and hosting without an external parent go on.
    if (hosting.hosted && !hosting.axTest && hosting.externalParent != 0) {
        // The game's window cannot be put inside another program's window: the host
        // window counts as lost.
        Fail("the host window is lost");
        return;
    }
    // The count starts from this set-up, so Restore's three-frame test measures only frames drawn
    // since.
    mWorkingCount = 0;
    // The desktop reports no colour count (-1), so only the size and the mode are compared.
    const TRect current = mHandler.GetDisplayRect();
    // The handler's rectangle gives the current size as right and bottom. A windowed 800x600
    // request while an 800x600 window is up does nothing unless forced; the comparison uses the
    // possibly overridden fullScreen.
    if (fullScreen == mFullScreen && request.width == current.right &&
        request.height == current.bottom && !request.force)
        return;
    if (!OpenDisplay(request.width, request.height, fullScreen, quiet))
        return;
    // mFullScreen is passed because OpenDisplay may have switched to full screen.
    OnDisplayOpened(request.width, request.height, mFullScreen);
}

// Steps from the window checks to the device context's Create; false after a failure,
// which has been dealt with (fallback, broken or failed).
bool TDisplaySetup::OpenDisplay(int width, int height, bool fullScreen, bool quiet)
{
    // The first GetOutput reads the desktop mode, which the fit test below needs.
    mContext->GetOutput(); // makes the output: the context knows the desktop from now on
    const float scale = Host().GetHosting().scale;
    // With scale 1.5, an 800x600 window is tested as 1200x900, while Create tests the unscaled
    // size.
    const int scaledWidth = static_cast<int>(static_cast<float>(width) * scale);
    const int scaledHeight = static_cast<int>(static_cast<float>(height) * scale);
    if (!fullScreen && !HasPqSwitch() && mContext->IsDesktopTooSmall(scaledWidth, scaledHeight)) {
        TraceLog("%s", kFullScreenForSmallDesktopLog);
        fullScreen = true;
    }
    // Cached assets are released before the back buffer closes; RestoreAssets rebuilds them after
    // a successful open.
    Host().GetAssetCache().ReleaseAll();
    Host().NotifyDisplayModeSet();

    mFullScreen = fullScreen;
    mHandler.CloseBackBuffer(width, height);
    mContext->Destroy();
    // The notice is shown before the state is reset, so it appears once for each OutOfVideoMemory.
    if (mState == TDisplayState::Reconfiguring)
        ShowMessage(TDisplayOutput::TMessageIcon::Warning, "Reconfiguring",
                    "Your video card doesn't have enough memory in the current mode. Changing "
                    "to another mode. This setting will be saved so you won't see this box "
                    "again. This will take less than a minute. Press OK to continue.");
    // FallingBack is kept so that FallBack sees a fallback already under way.
    if (mState != TDisplayState::FallingBack)
        mState = TDisplayState::Closed;
    if (mContext->Create(fullScreen, width, height))
        return true;
    // Activity is read again, after the failed Create.
    FallBack(width, height, fullScreen, quiet, IsActiveForSetup());
    return false;
}

// After a failed Create: exactly one windowed <-> full-screen fallback, else broken, or
// failed when the fallback failed too.
void TDisplaySetup::FallBack(int width, int height, bool fullScreen, bool quiet, bool active)
{
    // A full-screen mode that worked before is taken to come back: broken, not failed.
    if (mBeenFullScreen && fullScreen) {
        MarkBroken();
        // The pause spaces out repeated attempts while the event pump retries the broken display.
        Host().Sleep(150);
        return;
    }
    const bool foreground = Host().GetActivity().foreground;
    const bool fallbackTried = mState == TDisplayState::FallingBack;
    // A first failure while the window is not both active and in the foreground only breaks the
    // display; a failure during a fallback goes on regardless.
    if (!fallbackTried && !(active && foreground)) {
        TraceLog(kNotOpenedInactiveLog, active ? "active" : "inactive",
                 foreground ? "foreground" : "background");
        MarkBroken();
        return;
    }
    // The fallback is a set-up of its own: the flag of this one must not refuse it.
    if (!fullScreen && mContext->IsDesktopTooSmall(width, height)) {
        if (!quiet)
            ShowMessage(TDisplayOutput::TMessageIcon::None, "Error",
                        "Cannot run in a window when your desktop is set to 800x600 or lower "
                        "resolution. Switching to full screen.");
        mState = TDisplayState::FallingBack;
        // Cleared so the nested SetDisplay is not turned away as re-entry.
        mInSetup = false;
        SetDisplay({.width = width, .height = height, .fullScreen = true, .force = true});
        return;
    }
    if (fallbackTried) {
        TraceLog("%s", kFallbackFailedLog);
        ShowMessage(TDisplayOutput::TMessageIcon::Stop, "Error",
                    "Failed to initialize window. Please try running the game again. If that "
                    "doesn't help, try changing the screen resolution and color depth. If that "
                    "fails, then your video card does not support this game.");
        Fail("no display mode could be opened");
        return;
    }
    mState = TDisplayState::FallingBack;
    mInSetup = false;
    if (!fullScreen) {
        if (!quiet)
            ShowMessage(TDisplayOutput::TMessageIcon::None, "Error",
                        "Failed to initialize windowed mode. Trying full screen.");
        // The full-screen try is not forced; the windowed retry below is forced and its message
        // comes after the attempt.
        SetDisplay({.width = width, .height = height, .fullScreen = true});
        return;
    }
    SetDisplay({.width = width, .height = height, .fullScreen = false, .force = true});
    if (!quiet)
        ShowMessage(TDisplayOutput::TMessageIcon::None, "Error",
                    "Failed to initialize full screen mode. Your video card is not supported. "
                    "Trying to run in a window.");
}

void TDisplaySetup::OnDisplayOpened(int width, int height, bool fullScreen)
{
    // Reaching here means the fallback succeeded, so a later failure may fall back again.
    if (mState == TDisplayState::FallingBack)
        mState = TDisplayState::Closed; // the fallback worked
    TDisplayOutput* output = mContext->GetOutput();
    // A window inside another program's window is placed and shown by that program.
    if (Host().GetHosting().externalParent == 0) {
        int x = 0;
        int y = 0;
        output->GetWindowPosition(x, y);
        // A window still at (0, 0) is taken as never placed and is centred.
        if (!fullScreen && x == 0 && y == 0)
            output->CentreOnScreen();
        output->Show(fullScreen);
    }
    mContext->UpdateWindowBounds(); // a window takes its full-screen size when shown
    // Clearing mFullScreen makes IsFullScreen report the window the player actually sees.
    if (fullScreen && !mContext->IsFullScreen()) {
        TraceLog("%s", kFullScreenNotGrantedLog);
        fullScreen = false;
        mFullScreen = false;
    }
    mHandler.OpenBackBuffer(width, height);
    const TSurface* backBuffer = mHandler.GetBackBuffer();
    // With drawn window frames, the new window gets the empty back buffer at once.
    if (backBuffer != nullptr && Host().GetWindowFrames() == TGraphicsHost::TWindowFrames::Drawn)
        mContext->Present(*backBuffer);
    // An invalid handler skips the cursor, the asset restore and the refresh-rate setting.
    if (!mHandler.IsValid())
        return;
    // The platform's default cursor is asked for at most once in this object's life, and only
    // while no image is set.
    if (!mContext->HasMouseImage() && !mCursorOffered) {
        mCursorOffered = true;
        Host().UseDefaultCursor();
    }
    RestoreAssets();
    Host().RequestFrame();
    // Set only after a valid full-screen open; FallBack then treats a later full-screen failure as
    // broken, not fatal.
    if (fullScreen)
        mBeenFullScreen = true;
    // Stored as text, 0 when the refresh rate is unknown.
    SetConfig("monitorfrequency", TString::Printf("%d", mContext->GetRefreshRate()));
}

bool TDisplaySetup::IsActiveForSetup() const
{
    if (!Host().CanShowDisplay())
        return false;
    const TGraphicsHost::TActivity activity = Host().GetActivity();
    bool active = activity.active;
    // While the foreground is changing, activity counts only when the game is in the foreground
    // too.
    if (activity.foregroundChanging)
        active = active && activity.foreground;
    return active;
}

void TDisplaySetup::ShowMessage(TDisplayOutput::TMessageIcon icon, const char* caption,
                                const char* text)
{
    // Without an output, the message goes only to the log.
    if (TDisplayOutput* output = mContext->GetOutput())
        output->ShowMessage(icon, caption, text);
    else
        TraceLog("graphics: display: %s: %s", caption, text);
}

bool TDisplaySetup::SetFullScreen(bool fullScreen)
{
    const TRect current = mHandler.GetDisplayRect();
    if (!fullScreen) {
        mContext->GetOutput();
        // The strict test matches IsDesktopTooSmall; any colour count other than -1, as
        // SetDesktopMode may set, also refuses a window.
        const bool fits = current.right < mContext->GetDesktopWidth() &&
                          current.bottom < mContext->GetDesktopHeight();
        if (mContext->GetDesktopColours() != -1 || !fits || mLowVideoMemory)
            return false;
    }
    // Answers true once the request is handed over, even if SetDisplay drops it.
    SetDisplay({.width = current.right, .height = current.bottom, .fullScreen = fullScreen});
    return true;
}

// ---- recovery ----

void TDisplaySetup::Restore()
{
    if (mState == TDisplayState::Failed)
        return;
    if (mRestoring) {
        // A restore entered during another restore only marks the display broken.
        MarkBroken();
        Host().Sleep(50);
        return;
    }
    TFlagScope restoring(mRestoring);
    if (!Host().CanShowDisplay())
        return;
    if (Host().GetActivity().minimized) {
        Host().Sleep(50);
        return;
    }
    Host().GetAssetCache().ReleaseAll();
    const TRect current = mHandler.GetDisplayRect();
    TDisplayRequest again{
        .width = current.right, .height = current.bottom, .fullScreen = mFullScreen, .force = true};
    // A closed or reconfiguring display is set up again quietly.
    if (!mContext->IsOpen() || mState == TDisplayState::Reconfiguring) {
        TraceLog("graphics: display: restoring a display that is not open; setting it up again");
        again.quiet = true;
        SetDisplay(again);
        return;
    }
    // The output has no exclusive mode that another program could take away, so there is
    // nothing to wait for: what failed was showing a frame.
    if (mWorkingCount < 3) {
        if (Host().GetActivity().active) {
            TraceLog("graphics: display: %d frames drawn since it was set up; setting it up again",
                     mWorkingCount);
            SetDisplay(again);
        } else {
            MarkBroken();
        }
        return;
    }
    mWorkingCount = 0;
    // Open is set before RestoreSurfaces; if that fails, SetDisplay below reopens with force.
    mState = TDisplayState::Open;
    if (mContext->RestoreSurfaces()) {
        RestoreAssets();
        Host().RequestFrame();
        return;
    }
    TraceLog("graphics: display: its surfaces cannot be restored; setting it up again");
    SetDisplay(again);
}

void TDisplaySetup::RestoreAssets()
{
    if (!mHandler.IsValid()) {
        TraceLog("graphics: display: assets not restored: the display is broken");
        return;
    }
    if (!Host().CanShowDisplay())
        return;
    Host().GetAssetCache().RestoreAll();
    Host().RunRefreshTasks();
    Host().RequestFrame();
}

bool TDisplaySetup::PresentFrame(const TSurface& backBuffer, const TRect& changed)
{
    if (Host().GetWindowFrames() == TGraphicsHost::TWindowFrames::Suspended ||
        !mContext->IsOpen()) {
        mFrameMissed = true;
        // Answered true so the caller does not start a restore; the next shown frame goes out
        // whole.
        return true;
    }
    const bool missed = mFrameMissed;
    mFrameMissed = false;
    // After a miss, changed no longer describes the difference from the screen, so the whole frame
    // is sent.
    if (missed ? mContext->Present(backBuffer) : mContext->Present(backBuffer, changed))
        return true;
    TraceLog("%s", kFrameNotShownLog);
    Restore();
    return false;
}

void TDisplaySetup::UpdateDesktopMode()
{
    mContext->UpdateDesktopMode();
}

void TDisplaySetup::SetVSync(bool on)
{
    mContext->SetVSync(on);
}

void TDisplaySetup::OutOfVideoMemory()
{
    if (mLowVideoMemory || !mContext->IsOpen())
        return;
    TraceLog("graphics: display: out of video memory; full screen from now on, as %s keeps",
             kDisplaySettings);
    mLowVideoMemory = true;
    MarkBroken();
    // MarkBroken never sets Reconfiguring itself, so it is set here after MarkBroken has noted the
    // time.
    mState = TDisplayState::Reconfiguring;
    TXmlNode settings("Settings");
    settings.SetAttribute("LowMemoryVideo", "1");
    const TString text = settings.ToString();
    TFile file;
    // If the file cannot be opened, the flag lasts only for this run.
    if (file.Open(kDisplaySettings, kFileWriteText))
        file.Write(text.CStr(), static_cast<size_t>(text.Length()));
}

// ---- the display as the platform sees it ----

bool TDisplaySetup::SetDisplay(int width, int height, bool fullScreen)
{
    SetDisplay({.width = width, .height = height, .fullScreen = fullScreen});
    // The answer is read after the call, whatever SetDisplay decided.
    return mHandler.IsValid();
}

void TDisplaySetup::CalibrateTexelOffset()
{
    mHandler.CalibrateTexelOffset();
}

bool TDisplaySetup::IsValid() const
{
    return mHandler.IsValid();
}

TDisplaySeam::TPoint TDisplaySetup::MoveMouse(int windowX, int windowY)
{
    return mContext->MoveMouse(windowX, windowY);
}

TDisplaySeam::TPoint TDisplaySetup::GetMousePosition() const
{
    return mContext->GetMousePosition();
}

void TDisplaySetup::EraseMouse()
{
    mContext->HideCursor();
}

void TDisplaySetup::UpdateWindowBounds()
{
    mContext->UpdateWindowBounds();
}

void TDisplaySetup::ShowMouse(bool show)
{
    mContext->ShowMouse(show);
}

void TDisplaySetup::SetMouseImage(std::shared_ptr<TTexture> image, int hotX, int hotY, bool)
{
    mContext->SetMouseImage(image, hotX, hotY);
}
