#pragma once

// The enter and loop animations of the game's picture, text and button windows, played
// by key-frame animators on the widget's picture sprite, and the widget's placement
// matrix (how the picture stands inside the window).
//
// The enter animation waits "delay" updates with the picture hidden, then plays once
// (its table's "repeatCount"); the loop animation plays for ever once the enter
// animation has finished, or from the first update when there is none. Further
// animators (a button's roll-over and roll-out) may share the same target.
//
// Style keys: "enteranimation", "delay", "loopanimation" (animator tables, Animator.h),
// "fps" (updates per second, 30).
//
// A widget without a picture sprite has nothing to animate: its animation tables are
// left unread, with a log line.
//
// Pace: a widget's window is stepped every period while something of it moves, and
// otherwise rides along with the turns other work brings (TAnimTask::StartWithTurns),
// so a screen of widgets at rest lets the event loop sleep; whatever starts a movement
// wakes the window (Wake) in the same call. Main thread only.

#include "engine/foundation/math/TMat3.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLuaTable;
class TSprite;
class TWindow;
class TWindowStyle;

namespace YOLT::Core::Tweening {
class AnimatedTSprite;
class Animator;
} // namespace YOLT::Core::Tweening

namespace YOLT::Core {

class WidgetAnimations
{
public:
    static constexpr int kDefaultFps = 30;
    static constexpr const char* kNoPictureLog =
        "widgets: %s: animations without a picture are left out";

    WidgetAnimations();
    ~WidgetAnimations();
    WidgetAnimations(const WidgetAnimations&) = delete;
    WidgetAnimations& operator=(const WidgetAnimations&) = delete;

    // The update period "fps" asks for, in milliseconds.
    static int ReadPeriod(const TWindowStyle& style);

    // Reads the enter animation and, with withLoop, the loop animation for sprite. owner
    // names the window in the log.
    void Load(const TWindowStyle& style, const std::shared_ptr<TSprite>& sprite, const char* owner,
              bool withLoop = true);
    // One more animator of table on the same target (made when missing); null without a
    // table or a picture. Plays as often as its table says.
    Tweening::Animator* Add(TLuaTable* table);

    // The transform of the picture inside the window.
    TMat3& GetPlacement() { return mPlacement; }
    // Scales the placement by s, puts it on the picture and scales the reach of every
    // animator's offsets with it.
    void SetScale(float s);

    // Shows the enter animation's first frame; without a delay plays it at once, else
    // hides the picture.
    void StartEnter();
    // The delay's count-down of one update; true when the enter animation started now.
    bool CountDownEnter();
    // One update: count-down, the enter animation's next frame, then the loop. Whether
    // the picture changed: it appeared, or an animation played a frame.
    bool Update();

    Tweening::Animator* GetEnter() const { return mEnter.get(); }
    Tweening::Animator* GetLoop() const { return mLoop.get(); }
    // Whether no enter animation waits or plays (it finished, or there is none).
    bool IsEnterOver() const;
    // Whether the picture waits for its enter animation.
    bool IsWaiting() const;
    // Whether an animation waits or plays: the enter animation (its delay too), the loop,
    // or one of the added animators.
    bool IsBusy() const;

    // The update period Load read ("fps"), in milliseconds.
    int GetPeriod() const { return mPeriod; }
    // After an update: window's animation task steps every period while busy, else rides
    // along with other work's turns. Nothing for a window without its task.
    void Pace(TWindow& window, bool busy) const;
    // Something of window starts moving: its task steps every period again.
    void Wake(TWindow& window) const { Pace(window, true); }

private:
    void EnsureTarget();
    void ShowPicture(bool shown);

    std::shared_ptr<TSprite> mSprite;
    int32_t mDelay = 0;
    bool mEnterStarted = false;
    std::unique_ptr<Tweening::Animator> mEnter;
    std::unique_ptr<Tweening::AnimatedTSprite> mTarget;
    bool mLoopStarted = false;
    std::unique_ptr<Tweening::Animator> mLoop;
    std::vector<std::unique_ptr<Tweening::Animator>> mOthers;
    TMat3 mPlacement;
    int mPeriod = 1000 / kDefaultFps;
};

} // namespace YOLT::Core
