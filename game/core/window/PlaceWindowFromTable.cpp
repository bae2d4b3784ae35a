/*
 * Moves a window to the position its style's "x" and "y" give, resolving each coordinate against a
 * reference window's size. The reference is the parent, or the root window when the parent is
 * missing or has no size yet. Reference picks that window, Resolve turns one coordinate into a
 * position, and PlaceWindowFromTable applies both axes.
 */
#include "game/core/window/PlaceWindowFromTable.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindow.h"
#include "engine/ui/window/TWindowStyle.h"

namespace YOLT::Core {

namespace {

constexpr int kCentre = 80000;

const TWindow* Reference(const TWindow& window)
{
    const TWindow* parent = window.GetParent();
    if (parent != nullptr && (parent->GetWidth() != 0 || parent->GetHeight() != 0))
        return parent;
    TWindowManager* manager = GetWindowManager();
    return manager != nullptr ? manager->GetRootWindow() : parent;
}

// Example: reference 800, window 200, value 80010 is not below 79200, so fromCentre = 400 + 10 =
// 410 and the result is 410 - 100 = 310; value 50 stays 50.
int Resolve(int value, int referenceSize, int windowSize)
{
    if (value < kCentre - referenceSize)
        return value;
    const double fromCentre = static_cast<double>(referenceSize) * 0.5 + (value - kCentre);
    return static_cast<int>(static_cast<double>(static_cast<int>(fromCentre)) -
                            static_cast<double>(windowSize) * 0.5);
}

} // namespace

void PlaceWindowFromTable(TWindow& window, const TWindowStyle& style)
{
    const TWindow* reference = Reference(window);
    // Without any reference both sizes are 0, so 80000 resolves to minus half the window's size.
    const int width = reference != nullptr ? reference->GetWidth() : 0;
    const int height = reference != nullptr ? reference->GetHeight() : 0;
    window.MoveTo(Resolve(style.GetInt("x", 0), width, window.GetWidth()),
                  Resolve(style.GetInt("y", 0), height, window.GetHeight()));
}

} // namespace YOLT::Core
