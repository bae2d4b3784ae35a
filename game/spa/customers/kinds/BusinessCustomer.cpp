/*
 * Gives the business customer a mood face that follows her heart count, and a breakdown once her
 * hearts run out. At zero hearts her head plays the stress face, her balloon hides and she can no
 * longer be dragged. A drop in that state sends her back to where she started. Once the stress
 * face has finished, Update plays a breakdown animation made from a snapshot of her figure; when
 * it ends she walks out and the level counts an angry customer.
 */
#include "game/spa/customers/kinds/BusinessCustomer.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/spa/customers/kinds/FigureSnapshot.h"
#include "game/spa/floor/SpaFloor.h"

namespace YOLT::Velmora {

BusinessCustomer::~BusinessCustomer() = default;

void BusinessCustomer::UpdateMoodAnimation(bool on)
{
    CustomerFigure& figure = GetFigure();
    if (!on) {
        figure.ShowHead(false);
        return;
    }
    const int32_t hearts = GetHearts();
    if (hearts <= 0) {
        // While she is dragged the stress set-up waits; DropStressed does it on the drop.
        if (!IsBeingDragged()) {
            figure.PlayHead(kStressHead);
            GetThoughtBalloon().SetVisible(false);
            SetDraggable(false);
        }
    } else {
        // 1 heart gives "Mad", 2 give "Impacient", 3 or 4 give "Neutral", and 5 or more give
        // "Happy".
        figure.PlayHead(hearts == 1   ? "Mad"
                        : hearts == 2 ? "Impacient"
                        : hearts <= 4 ? "Neutral"
                                      : "Happy");
    }
    figure.ShowHead(true);
}

bool BusinessCustomer::OnDrop(const TVec2& point)
{
    return GetHearts() > 0 ? Customer::OnDrop(point) : DropStressed();
}

bool BusinessCustomer::OnDropOnNothing()
{
    return GetHearts() > 0 ? Customer::OnDropOnNothing() : DropStressed();
}

bool BusinessCustomer::DropStressed()
{
    GetSprite()->SetAlpha(1.0f);
    ReturnToStart();
    StandUp();
    GetFigure().PlayHead(kStressHead);
    GetThoughtBalloon().SetVisible(false);
    SetDraggable(false);
    return true;
}

void BusinessCustomer::Update()
{
    Customer::Update();
    // Nothing happens while she has hearts, is being dragged, or has already left.
    if (GetHearts() > 0 || IsBeingDragged() || mBrokenDown)
        return;
    if (mBreakdownAnimator == nullptr) {
        if (!IsStressShowing())
            return;
        // Without a snapshot or an animator she leaves at once, with no animation.
        if (!PlayDeathAnimation()) {
            LeaveBrokenDown();
            return;
        }
    }
    mBreakdownAnimator->Tick();
    // The root stays hidden while the breakdown sprite plays in its place.
    GetFigure().ShowRoot(false);
    if (!mBreakdownAnimator->IsPlaying())
        LeaveBrokenDown();
}

bool BusinessCustomer::IsStressShowing()
{
    CustomerFigure& figure = GetFigure();
    return figure.GetHeadAnimation() == kStressHead && !figure.GetHead().IsPlaying(0);
}

bool BusinessCustomer::PlayDeathAnimation()
{
    CustomerFigure& figure = GetFigure();
    // The head is set to "Neutral" before the snapshot is taken and hidden afterwards.
    figure.PlayHead("Neutral");
    const FigureSnapshot snapshot = FigureSnapshot::Take(figure);
    figure.ShowHead(false);
    if (snapshot.texture == nullptr)
        return false;
    const float halfWidth = static_cast<float>(snapshot.texture->GetWidth()) / 2.0f;
    const float halfHeight = static_cast<float>(snapshot.texture->GetHeight()) / 2.0f;
    const TVec2 root = figure.GetRoot().GetPosition();
    // Root plus origin plus half the size is the snapshot's centre: root (0, -50), origin (-20,
    // -40) and a 40 × 80 texture give (0, -50).
    const float x = root.x + snapshot.origin.x + halfWidth;
    const float y = root.y + snapshot.origin.y + halfHeight;
    Core::CreateSpriteAnimator(mBreakdownSprite, mBreakdownObject, mBreakdownAnimator,
                               kAnimationScript, kBreakdownTable, snapshot.texture, x, y);
    if (mBreakdownSprite == nullptr || mBreakdownAnimator == nullptr)
        return false;
    // Drawn about its centre, which stands at the figure's centre.
    DrawState& state = mBreakdownSprite->GetDrawState();
    state.origin = TVec2(halfWidth, halfHeight);
    state.flags |= DrawState::kUseOrigin;
    mBreakdownSprite->SetLayer(1);
    mBreakdownSprite->SetVisible(true);
    GetSprite()->AddChild(mBreakdownSprite);
    mBreakdownAnimator->Rewind();
    mBreakdownAnimator->Play();
    return true;
}

void BusinessCustomer::LeaveBrokenDown()
{
    // Set first so that Update does nothing more for her, even when no spa level is found and she
    // stays in the host.
    mBrokenDown = true;
    SendToStation(GetStation(), StationMessage::CustomerWalkedOut);
    SpaFloor* level = SpaFloor::Of(*this);
    if (level == nullptr)
        return;
    GetHost()->RemoveEntity(this);
    level->CountAngryCustomer();
}

} // namespace YOLT::Velmora
