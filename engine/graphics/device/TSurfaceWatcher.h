#pragma once

class TSurface;

// Told by a surface it watches (TSurface::SetWatcher) just before its pixels may change
// (a writing accessor, an assignment), and as it is destroyed (its pixels still there).
// Main thread only.
class TSurfaceWatcher
{
public:
    virtual void OnSurfaceChanging(const TSurface& surface) = 0;
    virtual void OnSurfaceGone(const TSurface& surface) = 0;

protected:
    ~TSurfaceWatcher() = default;
};
