/*
 * Drives one display output for the engine. The output is made lazily on the first GetOutput, from
 * the process-wide factory when one is set or else from the graphics host's main window, and each
 * Create closes it and opens it again at the requested size. Present checks a back buffer against
 * that opened size before handing its pixels on, whole or as a changed rectangle. Cursor and
 * side-bar pictures are copied out of locked textures into plain pixel vectors before the output
 * gets them. The pointer position is packed into one 64-bit atomic, so the cursor thread can read
 * it while the main thread stores it.
 */
#include "engine/graphics/TDXContext.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/CursorPixels.h"
#include "engine/graphics/TGraphicsHost.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/device/TSurface.h"
#include "engine/platform/TFrameFit.h"
#include "engine/platform/TNativeWindow.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// A function-local static is built on first use whatever the static initialisation order across
// files, and one instance serves every context.
TDXContext::TOutputFactory& OutputFactory()
{
    static TDXContext::TOutputFactory factory;
    return factory;
}

std::unique_ptr<TDisplayOutput> MakeOutput()
{
    // An empty std::function converts to false, so an empty factory falls through to the main
    // window.
    if (OutputFactory())
        return OutputFactory()();
    TNativeWindow* window = TGraphicsHost::Get().GetMainWindow();
    if (window == nullptr) {
        TraceLog("graphics: display: there is no main window to show frames in");
        return nullptr;
    }
    return window->CreateDisplayOutput();
}

using TPixelReader = std::vector<uint32_t> (*)(const uint32_t* texels, int pitch, int width,
                                               int height);

// The texture's texels as reader turns them into pixels; empty without a texture, and, with
// the log line cannot (what happens then), when it cannot be read.
std::vector<uint32_t> ReadPixels(const std::shared_ptr<TTexture>& texture, TPixelReader reader,
                                 const char* cannot)
{
    std::vector<uint32_t> pixels;
    uint32_t* texels = nullptr;
    int pitch = 0;
    // A null texture and a failed lock both give an empty vector, and only the failed lock logs.
    // Unlock runs only after a successful Lock.
    if (texture && texture->Lock(texels, pitch)) {
        pixels = reader(texels, pitch, texture->GetWidth(), texture->GetHeight());
        texture->Unlock();
    } else if (texture) {
        TraceLog("graphics: display: %s", cannot);
    }
    return pixels;
}

// The rows of texels as they are, pitch texels apart, without the gaps between.
std::vector<uint32_t> CopyPixels(const uint32_t* texels, int pitch, int width, int height)
{
    // The size is multiplied in size_t so the product cannot overflow int. Example: pitch 256,
    // width 200, height 2 puts source texel 256 at result index 200, dropping 56 padding texels
    // per row.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(texels + static_cast<std::ptrdiff_t>(y) * pitch, width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    return pixels;
}

bool IsHosted()
{
    return TGraphicsHost::Get().GetHosting().hosted;
}

uint64_t Pack(TDXContext::TPoint point)
{
    // Going through uint32_t first keeps a negative x from sign-extending and a negative y from
    // filling the high half; GetMousePosition casts back through uint32_t, so (-1, -1) comes out
    // as (-1, -1).
    return (static_cast<uint64_t>(static_cast<uint32_t>(point.x)) << 32) |
           static_cast<uint32_t>(point.y);
}

} // namespace

void TDXContext::SetOutputFactory(TOutputFactory factory)
{
    OutputFactory() = std::move(factory);
}

// (-1, -1) marks that no pointer is over the window.
TDXContext::TDXContext() : mPosition(Pack({-1, -1})) {}

TDXContext::~TDXContext()
{
    // Destroy only closes the output; the unique_ptr member then deletes it.
    Destroy();
}

TDisplayOutput* TDXContext::GetOutput()
{
    // The flag makes creation a single attempt: a null result is kept too, so later calls answer
    // null without asking the factory or the window again.
    if (!mOutputMade) {
        mOutputMade = true;
        mOutput = MakeOutput();
        // UpdateDesktopMode calls GetOutput again, which does not recurse because the flag is
        // already set.
        if (mOutput)
            UpdateDesktopMode();
    }
    return mOutput.get();
}

bool TDXContext::Create(bool fullScreen, int width, int height)
{
    // Destroy runs first, so a refused or failed Create leaves the output closed.
    Destroy();
    TDisplayOutput* output = GetOutput();
    if (output == nullptr)
        return false;
    UpdateDesktopMode();
    // Full screen and hosted windows skip the fit test. On a 1024x768 desktop a 1024x768 window is
    // refused.
    if (!fullScreen && !IsHosted() && IsDesktopTooSmall(width, height)) {
        TraceLog("graphics: display: a %dx%d window does not fit on the %dx%d desktop", width,
                 height, mDesktopWidth, mDesktopHeight);
        return false;
    }
    // Full screen always opens with vsync; a window follows mVSync.
    if (!output->Open(width, height, fullScreen, fullScreen || mVSync))
        return false;
    // The size is stored only after a successful open, and both Present overloads compare back
    // buffers against it.
    mWidth = width;
    mHeight = height;
    UpdateWindowBounds();
    TraceLog("graphics: display: %dx%d %s on a %dx%d desktop; renderer %s", width, height,
             output->IsFullScreen() ? "full screen" : "in a window", mDesktopWidth, mDesktopHeight,
             output->Describe().c_str());
    return true;
}

void TDXContext::Destroy()
{
    if (mOutput)
        mOutput->Close();
}

bool TDXContext::IsOpen() const
{
    return mOutput && mOutput->IsOpen();
}

bool TDXContext::IsFullScreen() const
{
    return mOutput && mOutput->IsFullScreen();
}

void TDXContext::UpdateDesktopMode()
{
    if (TDisplayOutput* output = GetOutput()) {
        const TDisplayOutput::TDesktopMode desktop = output->GetDesktopMode();
        SetDesktopMode(-1, desktop.width, desktop.height);
    }
}

void TDXContext::SetDesktopMode(int colours, int width, int height)
{
    mDesktopColours = colours;
    mDesktopWidth = width;
    mDesktopHeight = height;
}

bool TDXContext::IsDesktopTooSmall(int width, int height) const
{
    // The comparisons are strict: 1023x767 fits on 1024x768, 1024x700 does not.
    return !(width < mDesktopWidth && height < mDesktopHeight);
}

int TDXContext::GetRefreshRate()
{
    TDisplayOutput* output = GetOutput();
    return output != nullptr ? output->GetDesktopMode().refreshRate : 0;
}

bool TDXContext::Present(const TSurface& backBuffer)
{
    // A mismatched size answers false without touching the output, just like a failed show.
    if (!IsOpen() || backBuffer.GetWidth() != mWidth || backBuffer.GetHeight() != mHeight)
        return false;
    return mOutput->Present(backBuffer.GetPixels(), backBuffer.GetPitch());
}

bool TDXContext::Present(const TSurface& backBuffer, const TRect& changed)
{
    if (!IsOpen() || backBuffer.GetWidth() != mWidth || backBuffer.GetHeight() != mHeight)
        return false;
    const TDisplayOutput::TFrameArea area{changed.left, changed.top, changed.right, changed.bottom};
    return mOutput->PresentPart(backBuffer.GetPixels(), backBuffer.GetPitch(), area);
}

bool TDXContext::RestoreSurfaces()
{
    return IsOpen() && mOutput->RestoreSurfaces();
}

void TDXContext::SetVSync(bool on)
{
    mVSync = on;
    // A closed output is not told; the next Create reads mVSync.
    if (IsOpen())
        mOutput->SetVSync(IsFullScreen() || on);
}

bool TDXContext::SetMouseImage(const std::shared_ptr<TTexture>& texture, int hotX, int hotY)
{
    TDisplayOutput* output = GetOutput();
    if (output == nullptr)
        return false;
    const std::vector<uint32_t> pixels =
        ReadPixels(texture, &MakeCursorPixels,
                   "the cursor image cannot be read; the system's arrow stands in");
    if (pixels.empty())
        output->SetCursorImage(nullptr, 0, 0, 0, 0);
    else
        output->SetCursorImage(pixels.data(), texture->GetWidth(), texture->GetHeight(), hotX,
                               hotY);
    // This follows whether a texture was given, not whether it could be read.
    mHasImage = texture != nullptr;
    mVisible = true;
    // A new image always shows the pointer; mVisible is kept in step, so a following
    // ShowMouse(true) does nothing.
    output->ShowCursor(true);
    return true;
}

bool TDXContext::SetSideBarPicture(const std::shared_ptr<TTexture>& texture)
{
    TDisplayOutput* output = GetOutput();
    if (output == nullptr)
        return false;
    const std::vector<uint32_t> pixels = ReadPixels(
        texture, &CopyPixels, "the side bars' picture cannot be read; the bars stay black");
    if (pixels.empty())
        output->SetSideBarPicture(nullptr, 0, 0);
    else
        output->SetSideBarPicture(pixels.data(), texture->GetWidth(), texture->GetHeight());
    return true;
}

void TDXContext::ShowMouse(bool show)
{
    if (show == mVisible)
        return;
    mVisible = show;
    if (TDisplayOutput* output = GetOutput())
        output->ShowCursor(show);
}

TDXContext::TPoint TDXContext::MoveMouse(int windowX, int windowY)
{
    // This path only reads the atomic, which is what lets the cursor thread call it.
    if (windowX == -1 && windowY == -1)
        return GetMousePosition();
    // The frame stands in the window where the output fits it (bars beside it in full
    // screen on a screen of another shape); a point on a bar is outside the frame.
    TPoint point{windowX, windowY};
    const TFrameFit fit = TFrameFit::Make(mWidth, mHeight, mWindowWidth, mWindowHeight);
    // With an empty fit, the window coordinates are stored unchanged.
    if (!fit.IsEmpty()) {
        point.x = fit.ToFrameX(windowX);
        point.y = fit.ToFrameY(windowY);
    }
    StorePosition(point);
    if (mOutput)
        mOutput->TrackPointer(windowX, windowY);
    return point;
}

TDXContext::TPoint TDXContext::GetMousePosition() const
{
    const uint64_t packed = mPosition.load();
    return {static_cast<int>(static_cast<uint32_t>(packed >> 32)),
            static_cast<int>(static_cast<uint32_t>(packed))};
}

void TDXContext::StorePosition(TPoint point)
{
    mPosition.store(Pack(point));
}

void TDXContext::HideCursor()
{
    StorePosition({-1, -1});
    if (mOutput)
        mOutput->TrackPointer(-1, -1);
}

void TDXContext::UpdateWindowBounds()
{
    if (mOutput)
        mOutput->GetWindowSize(mWindowWidth, mWindowHeight);
}
