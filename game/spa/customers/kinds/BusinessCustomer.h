#pragma once

// The business kinds (CustomerBusinessman, CustomerBusinessWoman): when her hearts run out
// she cannot be dragged or served any more; her head plays "Stress" and, once it ends,
// she breaks down: a snapshot of her figure (FigureSnapshot.h) is animated by the table
// "CustomerDie" of the customers' animation script while her figure is hidden, and when
// that animation ends the level removes her and counts one more angry customer. She pays
// nothing. When no breakdown animation can be made she is removed at once (and counted).
// Her faces: 0 hearts "Stress", 1 "Mad", 2 "Impacient", 3 or 4 "Neutral", 5 "Happy".
// Keeps Customer's name and class test. Main thread only.

#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class BusinessCustomer : public ProfiledCustomer
{
public:
    static constexpr const char* kStressHead = "Stress";
    static constexpr const char* kBreakdownTable = "CustomerDie";

    ~BusinessCustomer() override;

    // Customer::Update, then the breakdown once her hearts are gone and she is not
    // being dragged.
    void Update() override;
    // With hearts left, Customer's drop; without, she goes back where the drag began,
    // stands up stressed and can no longer be dragged.
    bool OnDrop(const TVec2& point) override;
    // The same choice for a drop on nothing.
    bool OnDropOnNothing() override;
    bool CanBeServed() const override { return GetHearts() > 0; }
    void UpdateMoodAnimation(bool on) override;

    // The animated snapshot of her figure once the breakdown began, else null.
    TSprite* GetBreakdownSprite() const { return mBreakdownSprite.get(); }
    bool HasBrokenDown() const { return mBrokenDown; }

protected:
    using ProfiledCustomer::ProfiledCustomer;

private:
    bool IsBeingDragged() const { return Core::DraggableEntity::GetDragged() == this; }
    bool IsStressShowing();
    // Without hearts: back where the drag began, stressed, no longer draggable.
    bool DropStressed();
    // False when no animation could be made.
    bool PlayDeathAnimation();
    void LeaveBrokenDown();

    std::shared_ptr<TSprite> mBreakdownSprite;
    std::unique_ptr<Core::Tweening::AnimatedTSprite> mBreakdownObject;
    std::unique_ptr<Core::Tweening::Animator> mBreakdownAnimator;
    bool mBrokenDown = false;
};

} // namespace YOLT::Velmora
