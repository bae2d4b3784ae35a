#pragma once

// The desktop's resolution, used when switching to full screen: the size the screen-fit
// transform fits the logical screen to. It comes from the engine's display context (the
// desktop mode its output reports), never from the window system directly. Stateless.
// Main thread only.

namespace YOLT::Core {

class DesktopDisplay
{
public:
    // The desktop's width and height in pixels. False, leaving both untouched, when there
    // is no display context or it knows no desktop size.
    bool GetDesktopResolution(int& width, int& height) const;
};

} // namespace YOLT::Core
