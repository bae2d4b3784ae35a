#pragma once

// A screen transition: an overlay window above every modal window that photographs the
// screen, opens the next window script underneath and fades the photograph out over it.
// Its animator (WndTransitionAnimator, on the platform's main task list) steps it every
// kStepMs. On the first step it takes the photograph when it has none, begins the effect
// and opens the next window: the before-open callback, the window script (DoModal or
// SwapToModal; nothing for an empty name, and then no callback runs), the after-open
// callback. Each later step moves the effect; when the effect is done the window leaves
// the overlays and is deleted. Without a photograph the next window opens and the
// transition ends at once.
//
// The photograph is every modal window, from the back, drawn into a render target. A
// render target opens only outside a frame, so Capture is called from tasks and script
// calls (it takes nothing while a frame is drawn).
//
// While any transition window lives, IsTransitionActive answers true (a count: the end of
// one does not clear the flag of another).
//
// A window made by a window script (type "WndTransition") has no effect: it draws
// nothing and ends only when it is deleted. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"

#include <memory>

class TTask;
class TTexture;

namespace YOLT::Core {

class Transition;

class WndTransition : public TWindowIdentified<WndTransition, TWindow, "WndTransition">
{
public:
    static constexpr int kStepMs = 16;

    static bool IsTransitionActive();

    // Starts the animator.
    WndTransition();
    ~WndTransition() override;

    void Draw() override;

    void SetEffect(std::unique_ptr<Transition> effect);
    Transition* GetEffect() const { return mEffect.get(); }
    // The window script opened on the first step (empty: none) and how.
    void SetNextWindow(const TString& script, bool doModal);
    // Callbacks around the opening of the next window; their answers are ignored.
    void SetBeforeOpen(std::unique_ptr<TTask> callback);
    void SetAfterOpen(std::unique_ptr<TTask> callback);

    // Photographs the screen now; nothing when no render target can open.
    void Capture();
    const std::shared_ptr<TTexture>& GetSnapshot() const { return mSnapshot; }
    // One animation step (see the top); false when the transition has ended.
    bool Step();

private:
    void OpenNext();
    bool Finish();

    std::unique_ptr<Transition> mEffect;
    std::unique_ptr<TTask> mAfterOpen;
    std::unique_ptr<TTask> mBeforeOpen;
    bool mBegun = false;
    std::shared_ptr<TTexture> mSnapshot;
    TString mNextWindow;
    bool mDoModal = false;
};

} // namespace YOLT::Core
