/*
 * Places, shows, sizes and refits game windows, most of them found by name below the window
 * manager's root. Placement reads a style's x and y and maps centre-relative values on each axis
 * against the parent or the root. The width and refit helpers read the shared ScreenTransform: in
 * full screen they multiply by its scale, and after a return to windowed mode they divide by the
 * previous scale.
 */
#include "game/core/display/WindowPlacement.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/display/FindBelowRoot.h"
#include "game/core/display/ScreenTransform.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Core {

namespace {

constexpr int kCentre = 80000;
constexpr const char* kBackgroundName = "yoltBackground";

// Null when there is no window manager, so callers must handle a missing root.
TWindow* Root()
{
    TWindowManager* manager = GetWindowManager();
    return manager != nullptr ? manager->GetRootWindow() : nullptr;
}

// A style's coordinate, truncated toward zero; 0 for a value that is no number.
double ReadCoordinate(const TWindowStyle& style, const char* key)
{
    const double value = style.GetNumber(key, 0.0);
    // NaN becomes 0, and the clamp keeps infinities and huge values finite before PlaceOnAxis
    // truncates them.
    return std::isnan(value) ? 0.0 : std::clamp(value, -1e9, 1e9);
}

// One axis: unchanged below the centre-relative range, else centred in the reference;
// held within the window toolkit's coordinate limit.
int PlaceOnAxis(double value, int referenceSize, int windowSize)
{
    double position = std::trunc(value);
    // Centre-relative once the value reaches 80000 minus the reference size. With a reference of
    // 800 and a window of 200, 80000 gives 400 - 100 = 300, 80050 gives 350, 79300 gives -400, and
    // 100 stays 100.
    if (position >= kCentre - referenceSize) {
        const double centred = std::trunc(referenceSize * 0.5 + (position - kCentre));
        position = std::trunc(centred - windowSize * 0.5);
    }
    const double limit = TWindow::kCoordinateLimit;
    return static_cast<int>(std::clamp(position, -limit, limit));
}

} // namespace

void PlaceWindowFromTable(TWindow* window, const TWindowStyle& style)
{
    if (window == nullptr)
        return;
    const TWindow* reference = window->GetParent();
    // A parent without size cannot centre anything, so the root is used; with no root either, both
    // sizes are 0 and a centred window lands around 0.
    if (reference == nullptr || (reference->GetWidth() == 0 && reference->GetHeight() == 0))
        reference = Root();
    const int referenceWidth = reference != nullptr ? reference->GetWidth() : 0;
    const int referenceHeight = reference != nullptr ? reference->GetHeight() : 0;
    const double x = ReadCoordinate(style, "x");
    const double y = ReadCoordinate(style, "y");
    window->MoveTo(PlaceOnAxis(x, referenceWidth, window->GetWidth()),
                   PlaceOnAxis(y, referenceHeight, window->GetHeight()));
}

unsigned int FitTextSizeToBox(TText* window, unsigned int smallest)
{
    TTextLayout* layout = window != nullptr ? window->GetLayout() : nullptr;
    if (layout == nullptr)
        return 0;
    // Fits when the layout has a single line and its ink bounds, at the window's draw scale, lie
    // between 0 and the window's width.
    const auto fits = [&]() {
        TRect bounds;
        layout->GetBounds(bounds, window->GetDrawScale());
        return layout->GetLineCount() <= 1 && bounds.left >= 0 &&
               bounds.right <= window->GetWidth();
    };
    unsigned int size = window->GetFontSize();
    layout->SetLineHeight(size);
    // Only the layout's line height shrinks, one step at a time. With font 20 and smallest 12 it
    // stops at the first size that fits, or at 12. A smallest at or above the font size tries the
    // font size alone.
    while (size > smallest && size > 1 && !fits())
        layout->SetLineHeight(--size);
    // Marks the windows for redraw so the new layout shows.
    InvalidateWindows();
    return size;
}

void SetWindowVisible(TWindow* window, bool visible)
{
    if (window == nullptr)
        return;
    const unsigned int flags = window->GetFlags();
    // Only the shown bit changes; every other flag is kept.
    window->SetFlags(visible ? (flags | TWindow::kShown) : (flags & ~TWindow::kShown));
}

void ScaleTextWindowWidthToScreen(const TString& name)
{
    TText* text = FindBelowRoot<TText>(name);
    if (text == nullptr)
        return;
    const ScreenTransform& transform = ScreenTransform::Instance();
    // Each call applies the factor to the width the window has now, so a second call in the same
    // mode scales it again. After ResetToIdentity the previous scale still holds the fit, so a
    // width of 150 at scale 0.75 comes back as 200.
    int width = text->GetWidth();
    // Rounded, not truncated: a width scaled and scaled back comes back whole, where
    // truncation lost a pixel at each switch between the window and the full screen.
    if (transform.GetScale() != 1.0f)
        width = static_cast<int>(std::lround(static_cast<float>(width) * transform.GetScale()));
    else if (transform.GetPreviousScale() != 1.0f)
        width =
            static_cast<int>(std::lround(static_cast<float>(width) / transform.GetPreviousScale()));
    text->SetSize(width, text->GetHeight());
}

void RefitTextWindowToScreen(const TString& name)
{
    TText* text = FindBelowRoot<TText>(name);
    if (text == nullptr)
        return;
    if (TTextLayout* layout = text->GetLayout()) {
        // The width is scaled first, so the layout is sized to the window's new width rather than
        // its old one.
        ScaleTextWindowWidthToScreen(name);
        layout->SetSize(text->GetWidth(), text->GetHeight());
    }
    // Set even for a window without a layout; scale 1 in windowed mode restores unscaled text.
    text->SetHorizontalScale(ScreenTransform::Instance().GetScale());
}

bool SetBackgroundBitmap(const std::shared_ptr<TTexture>& texture)
{
    if (texture == nullptr)
        return false;
    TImage* background = FindBelowRoot<TImage>(kBackgroundName);
    if (background == nullptr)
        return false;
    background->SetImage(texture, 1.0f);
    return true;
}

} // namespace YOLT::Core
