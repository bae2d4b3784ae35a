/*
 * Holds the game's one screen-fit transform, computes it from a display size and maps window x
 * positions through it. FitToDisplay commits the new values as the previous ones after computing
 * them, ResetToIdentity commits before resetting, and FitX reads both pairs to fit a position or
 * undo an earlier fit.
 */
#include "game/core/display/ScreenTransform.h"

#include "engine/foundation/core/DebugLog.h"

namespace YOLT::Core {

namespace {

// The 4:3 shape of the logical screen, as the layout was made for it.
constexpr float kLogicalAspect = 1.3333334f;

} // namespace

ScreenTransform& ScreenTransform::Instance()
{
    static ScreenTransform transform;
    return transform;
}

void ScreenTransform::FitToDisplay(int width, int height)
{
    if (width <= 0 || height <= 0) {
        TraceLog("ERROR: screen fit: a display of %d x %d cannot be fitted; the fit stays", width,
                 height);
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A 1920 x 1080 display has aspect 1.778, so scale = 1.3333 / 1.778 = 0.75; a 1280 x 1024
    // display gives 1.067, held at 1 so a narrow display is never widened.
    mScale = kLogicalAspect / aspect;
    if (mScale > 1.0f)
        mScale = 1.0f;
    // Rounded half up: (800 - 600) x 0.5 + 0.5 = 100.5 gives offset 100 at scale 0.75.
    mOffset = static_cast<int32_t>((kLogicalWidth - kLogicalWidth * mScale) * 0.5f + 0.5f);
    CommitPrevious();
}

void ScreenTransform::ResetToIdentity()
{
    // Committed before the reset so the previous values keep the fit that FitX has to undo.
    CommitPrevious();
    mScale = 1.0f;
    mOffset = 0;
}

void ScreenTransform::CommitPrevious()
{
    mPreviousScale = mScale;
    mPreviousOffset = mOffset;
}

int ScreenTransform::FitX(int x) const
{
    // In full screen: 0.75 x 400 + 100 = 400 keeps the centre, and x 0 moves to 100.
    if (mScale != 1.0f)
        return static_cast<int>(mScale * static_cast<float>(x) + static_cast<float>(mOffset));
    if (mScale != mPreviousScale)
        x = static_cast<int>(static_cast<float>(x - mPreviousOffset) / mPreviousScale);
    if (mOffset != mPreviousOffset)
        x = static_cast<int>(mScale * static_cast<float>(x) + static_cast<float>(mOffset));
    return x;
}

} // namespace YOLT::Core
