/*
 * Implements the tutorial view on top of the window manager. The pop-up is held through a weak
 * handle, and whenever a step needs it and finds it gone, it is rebuilt from its script under the
 * current top modal window. Arrows are animated sprites gathered under one root sprite. ShowStep,
 * HideStep and ClosePopUp all go through mPopUp, so hiding does nothing once the pop-up is gone,
 * while showing builds it again. The owner ticks the arrows with UpdateArrows and draws them with
 * Draw.
 */
#include "game/spa/tutorial/TutorialWindowView.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/graphics/SpriteBuilders.h"

namespace YOLT::Velmora {

TutorialWindowView::TutorialWindowView(int rightMargin, int topMargin,
                                       std::shared_ptr<TTexture> arrowTexture)
    : mRightMargin(rightMargin), mTopMargin(topMargin), mArrowTexture(std::move(arrowTexture)),
      mArrowRoot(TSprite::Create())
{
    // The pop-up is built at once but its shown flag is cleared, so it waits hidden for the first
    // ShowStep. If no modal window exists yet, nothing is built and ShowStep tries again.
    if (TWindow* popUp = FindOrBuildPopUp())
        popUp->SetFlags(popUp->GetFlags() & ~TWindow::kShown);
}

TutorialWindowView::~TutorialWindowView()
{
    ClearArrows();
}

TWindow* TutorialWindowView::FindOrBuildPopUp()
{
    if (TWindow* popUp = mPopUp.Get())
        return popUp;
    TWindowManager* manager = GetWindowManager();
    // Without a window manager or a modal window there is nothing to build under, so null comes
    // back and every caller skips its work.
    TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    if (top == nullptr)
        return nullptr;
    // The script builds the pop-up under the top modal window, where it is then found by name. If
    // none is found, an empty handle is stored, so the next call runs the script again.
    manager->RunScriptFile(top, kScript);
    TWindow* popUp = top->FindChild(kPopUpName);
    if (popUp == nullptr)
        TraceLog("ERROR: spa: tutorial: %s made no window %s", kScript, kPopUpName);
    mPopUp = TWindowRef(popUp);
    return popUp;
}

void TutorialWindowView::ShowStep(const TString& text)
{
    TWindow* popUp = FindOrBuildPopUp();
    if (popUp == nullptr)
        return;
    // Right-aligned on every show: x = kScreenWidth - right margin - width. For example, a margin
    // of 20 and a width of 300 give x = 480 and a right edge at 780.
    popUp->MoveTo(kScreenWidth - mRightMargin - popUp->GetWidth(), mTopMargin);
    if (TText* label = popUp->FindChild<TText>(kTextName))
        label->SetText(text);
    popUp->SetFlags(popUp->GetFlags() | TWindow::kShown);
}

void TutorialWindowView::HideStep()
{
    if (TWindow* popUp = mPopUp.Get())
        popUp->SetFlags(popUp->GetFlags() & ~TWindow::kShown);
}

void TutorialWindowView::ClosePopUp()
{
    TWindow* popUp = mPopUp.Get();
    // The handle is cleared before the checks, so the view forgets the pop-up even when it cannot
    // be deleted. The next ShowStep then builds a fresh one.
    mPopUp.Reset();
    TWindowManager* manager = GetWindowManager();
    if (popUp == nullptr || manager == nullptr || popUp->GetParent() == nullptr)
        return;
    // The pop-up is detached from its parent and handed to the manager for deferred deletion, not
    // deleted in place.
    manager->ScheduleDelete(popUp->GetParent()->RemoveChild(popUp));
}

void TutorialWindowView::AddArrow(const TVec3& position)
{
    Arrow arrow;
    Core::CreateSpriteAnimator(arrow.sprite, arrow.animated, arrow.animator, kArrowScript,
                               kArrowTable, mArrowTexture, position.x, position.y);
    arrow.sprite->SetVisible(true);
    arrow.animator->Play();
    mArrowRoot->AddChild(arrow.sprite);
    mArrows.push_back(std::move(arrow));
}

void TutorialWindowView::ClearArrows()
{
    for (Arrow& arrow : mArrows) {
        // Each arrow's animator is dropped and its sprite detached from the root. clear then
        // releases the view's hold on the sprite and its animated wrapper.
        arrow.animator.reset();
        mArrowRoot->RemoveChild(arrow.sprite.get());
    }
    mArrows.clear();
}

void TutorialWindowView::UpdateArrows()
{
    // One tick per call for every arrow. AddArrow has already started each animator playing.
    for (Arrow& arrow : mArrows)
        arrow.animator->Tick();
}

void TutorialWindowView::Draw(const DrawState& layerState)
{
    mArrowRoot->Draw(layerState);
}

} // namespace YOLT::Velmora
