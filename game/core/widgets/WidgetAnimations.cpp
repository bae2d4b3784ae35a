/*
 * Runs a widget's enter, loop and added key-frame animators, all of which drive one shared
 * AnimatedTSprite made around the picture sprite. Load reads the tables and the period once.
 * StartEnter then arms the enter animation, and each Update counts down its delay, ticks it and
 * starts the loop only once it is over. IsBusy and Pace turn that state into the window's stepping
 * mode, switching its animation task between a fixed period and riding along with other turns.
 * Most methods do nothing, or return false or null, when there is no sprite or no animator.
 */
#include "game/core/widgets/WidgetAnimations.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/ui/window/TWindow.h"
#include "engine/ui/window/TWindowAnim.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"

#include <algorithm>

namespace YOLT::Core {

using Tweening::AnimatedTSprite;
using Tweening::Animator;

WidgetAnimations::WidgetAnimations() = default;

// The animators go before the target they point at.
WidgetAnimations::~WidgetAnimations()
{
    // Reverse declaration order would destroy mTarget before mEnter, because mEnter is declared
    // first, so the animators are reset by hand here.
    mOthers.clear();
    mLoop.reset();
    mEnter.reset();
}

int WidgetAnimations::ReadPeriod(const TWindowStyle& style)
{
    const double fps = style.GetNumber("fps", kDefaultFps);
    // The negated test also catches NaN. An out-of-range fps gives 1000 / 30 = 33 ms, while fps 60
    // gives 16 ms after truncation.
    if (!(fps > 0.0) || fps > 1000.0)
        return 1000 / kDefaultFps;
    return static_cast<int>(1000.0 / fps);
}

void WidgetAnimations::Load(const TWindowStyle& style, const std::shared_ptr<TSprite>& sprite,
                            const char* owner, bool withLoop)
{
    std::unique_ptr<TLuaTable> enter = style.GetTable("enteranimation");
    std::unique_ptr<TLuaTable> loop = withLoop ? style.GetTable("loopanimation") : nullptr;
    // The period is read even without a picture, so GetPeriod and Pace still work for a widget
    // with nothing to animate.
    mPeriod = ReadPeriod(style);
    mSprite = sprite;
    // Without a sprite every animator stays null and Add returns null too, so the object stays
    // idle.
    if (!mSprite) {
        if (enter || loop)
            TraceLog(kNoPictureLog, owner);
        return;
    }
    if (enter) {
        EnsureTarget();
        mEnter = Animator::AnimatorFromTable(enter.get(), mTarget.get());
        mDelay = style.GetInt("delay", 0);
        // The delay is read only with an enter animation. A nonzero delay keeps the picture hidden
        // until CountDownEnter reaches zero.
        if (mDelay != 0) {
            ShowPicture(false);
            mEnterStarted = false;
        }
    }
    if (loop) {
        EnsureTarget();
        mLoop = Animator::AnimatorFromTable(loop.get(), mTarget.get());
        // This replaces whatever repeat count the loop table gave.
        mLoop->SetRepeatCount(0);
    }
}

Animator* WidgetAnimations::Add(TLuaTable* table)
{
    if (table == nullptr || !mSprite)
        return nullptr;
    EnsureTarget();
    mOthers.push_back(Animator::AnimatorFromTable(table, mTarget.get()));
    return mOthers.back().get();
}

void WidgetAnimations::SetScale(float s)
{
    TMat3 scale;
    scale.ScaleUniform(s);
    // Scales compose rather than replace: SetScale(2) called twice leaves the placement at four
    // times its size.
    mPlacement = mPlacement * scale;
    if (mSprite)
        mSprite->SetMatrix(mPlacement);
    const auto rescale = [&scale](Animator* animator) {
        if (animator == nullptr)
            return;
        animator->GetPositionMatrix() = animator->GetPositionMatrix() * scale;
        // Each animator's position matrix is scaled the same way, then RecaptureTarget is called
        // so the animator takes up the changed matrix.
        animator->RecaptureTarget();
    };
    rescale(mEnter.get());
    rescale(mLoop.get());
    for (const std::unique_ptr<Animator>& other : mOthers)
        rescale(other.get());
}

void WidgetAnimations::StartEnter()
{
    if (mEnter)
        mEnter->GotoFrame(0);
    // With no delay and no enter animation nothing happens, and the picture keeps the visibility
    // Load gave it.
    if (mDelay == 0) {
        if (mEnter && !mEnterStarted) {
            mDelay = -1;
            mEnter->Play();
            ShowPicture(true);
            mEnterStarted = true;
        }
    } else {
        ShowPicture(false);
    }
}

bool WidgetAnimations::CountDownEnter()
{
    if (!mEnter || mEnterStarted)
        return false;
    // This is a post-decrement. With delay 3 the calls see 3, 2 and 1 and return false, and the
    // fourth sees 0 and starts the animation, so a delay of n waits n updates.
    if (mDelay-- != 0)
        return false;
    mEnter->Play();
    ShowPicture(true);
    mEnterStarted = true;
    return true;
}

bool WidgetAnimations::Update()
{
    bool changed = CountDownEnter();
    if (mEnter) {
        // IsPlaying is asked before Tick, so the frame this tick plays counts as a change.
        changed = changed || mEnter->IsPlaying();
        mEnter->Tick();
    }
    // The loop waits for the enter animation, its delay included.
    if (mLoop && IsEnterOver()) {
        if (!mLoopStarted) {
            mLoop->Play();
            mLoopStarted = true;
        }
        changed = changed || mLoop->IsPlaying();
        mLoop->Tick();
    }
    return changed;
}

bool WidgetAnimations::IsEnterOver() const
{
    return !mEnter || (mEnterStarted && !mEnter->IsPlaying());
}

bool WidgetAnimations::IsWaiting() const
{
    return mEnter && !mEnterStarted;
}

bool WidgetAnimations::IsBusy() const
{
    // A loop not yet started counts as busy, so the window keeps stepping until the enter
    // animation hands over to it. A started loop that keeps playing keeps the widget busy.
    if (!IsEnterOver() || (mLoop && (!mLoopStarted || mLoop->IsPlaying())))
        return true;
    return std::any_of(mOthers.begin(), mOthers.end(),
                       [](const std::unique_ptr<Animator>& other) { return other->IsPlaying(); });
}

void WidgetAnimations::Pace(TWindow& window, bool busy) const
{
    if (!window.HasAnimTask())
        return;
    TWindowAnim* anim = window.GetAnimTask();
    // The method goes on only when the task is in the wrong mode (busy while riding turns, or idle
    // while stepping). A steady state therefore does not restart the task every update.
    if (anim == nullptr || anim->IsStopped() || busy != anim->IsWithTurns())
        return;
    if (busy)
        anim->Start(mPeriod, true, true, false);
    else
        anim->StartWithTurns();
}

void WidgetAnimations::EnsureTarget()
{
    // The target is made on first need and then shared by every animator, so all of them move the
    // same sprite.
    if (!mTarget)
        mTarget = std::make_unique<AnimatedTSprite>(mSprite);
}

void WidgetAnimations::ShowPicture(bool shown)
{
    if (mSprite)
        mSprite->SetVisible(shown);
}

} // namespace YOLT::Core
