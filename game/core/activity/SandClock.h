#pragma once

// The visible countdown of an activity: an hourglass whose upper sand shrinks and lower
// sand grows with the elapsed part of its duration. Its pictures come from the
// activity's asset map under the base name (the activities use "common/gui/sand_clock"):
//   <base>              the hourglass, the entity's sprite
//   <base>_color_up     the upper sand; its top (1 - f) part stands on row 41
//   <base>_color_down   the lower sand; its top f part stands on row 68
//   <base>_mask         the glass: its alpha cuts both sands
//   <base>_anim         an animated texture played ("DoAnim") while the sand runs
// where f is elapsed / duration. The sand is composed into a texture of the hourglass's
// size at every update; rows and columns outside the hourglass, a sand picture or the
// mask are left out, so pictures of any size are safe. A missing picture shows nothing
// in its place.
//
// Time is read from the clock of the modal window on top when the clock was built, so
// the sand stands still while a dialog is above it. Stopped (built, or run out) ->
// running (Start) -> stopped (Stop, or when the duration has passed). The entity tree
// (the activity's top layer) owns it. Main thread only.
//
// When the sand starts at rest, the hourglass turns over: one clockwise turn over 20
// updates, eased by "Back::easeOut" (linear when that ease is not registered).

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/entity/Entity.h"

#include <cstdint>
#include <memory>

class TAnimatedSprite;

namespace YOLT::Core::Tweening {
class AnimatedTSprite;
class Animator;
} // namespace YOLT::Core::Tweening
class TAssetMap;
class TClock;
class TTexture;

namespace YOLT::Core {

class SandClock : public Identified<Entity, "SandClock">
{
public:
    static constexpr int kUpperBottomRow = 41;
    static constexpr int kLowerBottomRow = 68;
    static constexpr int kFlipFrames = 20;

    // assets may be null (nothing is shown).
    SandClock(const TString& baseName, uint32_t durationMs, TAssetMap* assets);
    ~SandClock() override;

    // Runs the sand from the top.
    void Start();
    // Starts the sand over; nothing when it is not running.
    void Restart();
    // Stops with all the sand below.
    void Stop();
    void Update() override;
    // Composes the sand for elapsed milliseconds.
    void SetElapsed(uint32_t elapsedMs);

    bool IsRunning() const { return mRunning; }
    uint32_t GetDurationMs() const { return mDurationMs; }
    const std::shared_ptr<TTexture>& GetSandTexture() const { return mSandTexture; }
    const std::shared_ptr<TAnimatedSprite>& GetRunSprite() const { return mRunSprite; }
    const Tweening::Animator& GetFlipAnimator() const { return *mFlipAnimator; }

private:
    uint32_t Now() const;
    // Copies the top rows of source (weight of its height) to stand on bottomRow.
    void ComposeBulb(TTexture& source, float weight, int bottomRow, uint32_t* sand, int sandPitch,
                     const uint32_t* mask, int maskPitch);

    void BuildFlip();

    bool mRunning = false;
    std::unique_ptr<Tweening::AnimatedTSprite> mFlipTarget;
    std::unique_ptr<Tweening::Animator> mFlipAnimator;
    uint32_t mDurationMs;
    uint32_t mStartTime = 0;
    uint32_t mElapsedOffset = 0;
    std::shared_ptr<TTexture> mColorUp;
    std::shared_ptr<TTexture> mColorDown;
    std::shared_ptr<TTexture> mMask;
    std::shared_ptr<TAnimatedSprite> mRunSprite;
    std::shared_ptr<TTexture> mSandTexture;
    TWindowRef mClockWindow;
    int mWidth = 0; // the hourglass picture's
    int mHeight = 0;
    int mMaskWidth = 0;
    int mMaskHeight = 0;
};

} // namespace YOLT::Core
