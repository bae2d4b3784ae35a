/*
 * Runs the screen transition overlay. The constructor counts the window as live and gives a
 * WndTransitionAnimator to the platform, which calls Step on each tick. The first Step takes the
 * photograph if there is none, begins the effect and opens the next window. Later steps move the
 * effect until it reports done. Finish then takes the window off the overlays and schedules its
 * deletion. Draw paints the effect in a 2D pass whenever an effect and a renderer exist.
 */
#include "game/core/windows/WndTransition.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/TTask.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/windows/Transition.h"
#include "game/core/windows/WndTransitionAnimator.h"

namespace YOLT::Core {

namespace {

// Raised by each constructor and lowered by each destructor, so overlapping transitions keep
// IsTransitionActive true until the last one is gone.
int gLiveTransitions = 0;

} // namespace

bool WndTransition::IsTransitionActive()
{
    return gLiveTransitions > 0;
}

WndTransition::WndTransition()
{
    ++gLiveTransitions;
    // With no platform, no animator is added, so nothing steps this window.
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->AddTask(std::make_unique<WndTransitionAnimator>(this));
}

WndTransition::~WndTransition()
{
    --gLiveTransitions;
}

void WndTransition::SetEffect(std::unique_ptr<Transition> effect)
{
    mEffect = std::move(effect);
}

void WndTransition::SetNextWindow(const TString& script, bool doModal)
{
    mNextWindow = script;
    mDoModal = doModal;
}

void WndTransition::SetBeforeOpen(std::unique_ptr<TTask> callback)
{
    mBeforeOpen = std::move(callback);
}

void WndTransition::SetAfterOpen(std::unique_ptr<TTask> callback)
{
    mAfterOpen = std::move(callback);
}

void WndTransition::Draw()
{
    TRenderer* renderer = TRenderer::Get();
    if (mEffect == nullptr || renderer == nullptr)
        return;
    const bool began = renderer->Begin2d();
    mEffect->Draw(DrawState());
    if (began)
        renderer->End2d();
}

void WndTransition::Capture()
{
    TWindowManager* manager = GetWindowManager();
    TRenderer* renderer = TRenderer::Get();
    TModalWindow* root = manager != nullptr ? manager->GetRootWindow() : nullptr;
    if (root == nullptr || renderer == nullptr)
        return;
    std::shared_ptr<TTexture> texture =
        TTexture::Create(root->GetWidth(), root->GetHeight(), false);
    if (texture == nullptr)
        return;
    if (renderer->BeginRenderTarget(texture)) {
        // A copy: drawing may open or close modal windows.
        const std::deque<TModalWindow*> stack = manager->GetModalStack();
        // Walked from the end so the backmost modal window draws first and the top one lands over
        // it.
        for (auto modal = stack.rbegin(); modal != stack.rend(); ++modal)
            (*modal)->DrawTree();
        renderer->EndRenderTarget();
    } else {
        TraceLog("windows: transition: the screen could not be photographed (inside a frame?)");
    }
    mSnapshot = std::move(texture);
}

bool WndTransition::Step()
{
    // Invalidated on every tick so the overlay is redrawn as the effect moves.
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
    if (mEffect == nullptr)
        return true;
    if (!mBegun) {
        if (mSnapshot == nullptr)
            Capture();
        // A missing photograph, or an effect that will not begin, still opens the next window and
        // then ends the transition on this same step.
        if (mSnapshot == nullptr || !mEffect->Begin(mSnapshot)) {
            OpenNext();
            return Finish();
        }
        mBegun = true;
        // The next window opens only after the effect has begun with the photograph, so the
        // photograph covers it while it fades.
        OpenNext();
    }
    mEffect->Step();
    // Finish always answers false, so the animator stops on the step where the effect reports
    // done.
    return mEffect->IsDone() ? Finish() : true;
}

void WndTransition::OpenNext()
{
    // An empty script name skips both callbacks as well as the opening.
    if (mNextWindow.Length() == 0)
        return;
    if (mBeforeOpen != nullptr)
        mBeforeOpen->DoTask();
    if (mDoModal)
        RunDoModal(mNextWindow);
    else
        RunSwapToModal(mNextWindow);
    if (mAfterOpen != nullptr)
        mAfterOpen->DoTask();
}

bool WndTransition::Finish()
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr)
        return false;
    // The window is handed to ScheduleDelete rather than destroyed here, because its own Step is
    // still running.
    if (std::unique_ptr<TWindow> owned = manager->RemoveOverlay(this))
        manager->ScheduleDelete(std::move(owned));
    return false;
}

} // namespace YOLT::Core
