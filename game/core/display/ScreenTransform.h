#pragma once

// The screen-fit transform. The game is laid out on a logical 800 x 600 screen of shape
// 4:3; in full screen on a wider desktop the display still maps that screen onto the
// whole desktop, which would stretch the picture sideways. The transform undoes the
// stretch: it scales x of the play area by (4/3) / (desktop aspect), at most 1, and
// centres it with an x offset; y is never changed. Activities apply it to their layers
// and re-place their windows with it (ScreenFit.h); side panels fill the borders
// (WidescreenPanels.h).
//
// The previous values are those the windows were last placed with, so that a return to
// windowed mode can undo the fit. Around a display change: FitToDisplay or
// ResetToIdentity, the mode switch, the activity re-places its windows, CommitPrevious.
//
// Main thread only.

#include <cstdint>

namespace YOLT::Core {

class ScreenTransform
{
public:
    static constexpr int kLogicalWidth = 800;

    // The game's one transform, built on first use.
    static ScreenTransform& Instance();

    // Fits the play area to a display of width x height pixels; the previous values take
    // the new ones. A display without a height (or width) is refused and changes nothing.
    void FitToDisplay(int width, int height);
    // Windowed mode: the previous values keep the current ones, then scale 1, offset 0.
    void ResetToIdentity();
    // The identity with no previous fit (a new process's transform).
    void Reset() { *this = ScreenTransform(); }
    // The windows have been re-placed with the current values.
    void CommitPrevious();

    float GetScale() const { return mScale; }
    int32_t GetOffset() const { return mOffset; }
    float GetPreviousScale() const { return mPreviousScale; }
    int32_t GetPreviousOffset() const { return mPreviousOffset; }
    bool IsIdentity() const { return mScale == 1.0f && mOffset == 0; }

    // A window's left x for the current transform, given where it stands now: fitted in
    // full screen; in windowed mode the previous fit undone first.
    int FitX(int x) const;

private:
    float mScale = 1.0f;
    int32_t mOffset = 0;
    float mPreviousScale = 1.0f;
    int32_t mPreviousOffset = 0;
};

} // namespace YOLT::Core
