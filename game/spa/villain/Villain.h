#pragma once

// An occasional visitor who walks into the spa, stops at one of two spying places, plays
// one of his spying animations ("Spy1" or "Spy2") once, walks to navigation node 0 and
// is removed when he gets there. He is not dragged and not served. The visitor spawner
// builds him at most once per level, places him, gives him his spying place as
// destination 0 and starts him walking (VillainWalking); from there his two states run
// him (VillainStates.h).
//
// His figure is the animation "common/characters/villain/villain" of the level's assets
// ("Side", "Front", "Back", "Spy1", "Spy2"), anchored at the bottom centre of its frame,
// on the clock of the top modal window when he is built. He walks at (250, 150) px/s and
// stands at depth trunc(y). Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/core/ai/StateMachine.h"
#include "game/core/entity/MovableEntity.h"
#include "game/spa/navigation/DestinationQueue.h"

#include <cstdint>
#include <memory>

class TAnimatedSprite;

namespace YOLT::Velmora {

class SpaFloor;

class Villain : public Core::Identified<Core::MovableEntity, "Villain">
{
public:
    static constexpr const char* kAnimation = "common/characters/villain/villain";
    static constexpr float kSpeedX = 250.0f;
    static constexpr float kSpeedY = 150.0f;

    enum Facing : int32_t
    {
        FacingNone = -1,
        FacingRight = 0,
        FacingLeft = 1,
        FacingFront = 2,
        FacingBack = 3,
    };

    using StateMachineType = Core::StateMachine<Villain>;

    // floor: the day he walks in (null: none), his host until the day places him.
    explicit Villain(SpaFloor* floor);
    ~Villain() override;

    // The movement clock, then the current state's step.
    void Update() override;
    // The current state's answer; false without one.
    bool HandleMessage(const Core::Telegram& telegram) override;
    // Telegram DestinationReached to himself with the id.
    void OnDestinationReached(Core::GameValue destination) override;
    // Telegram NextWaypoint to himself with the point.
    void OnNextWaypoint(const TVec3& next) override;

    // Queues a destination (a queued id keeps its place).
    virtual void AddDestination(Core::GameValue id, const TVec3& position);

    // No point: facing none, the animation unchanged. Else he faces the point (sideways
    // when it lies more across than up or down); the animation changes with the facing
    // ("Side" mirrored for right, "Front", "Back").
    void FaceTowards(const TVec3* point);
    // One walking update: velocity x heading x dt (a gap above 1 s counts as 0), depth
    // by his feet, then the queue's step.
    void StepAlongPath();

    int32_t GetFacing() const { return mFacing; }
    bool HasSpied() const { return mSpied; }
    void SetSpied(bool spied) { mSpied = spied; }
    StateMachineType& GetStateMachine() { return *mStateMachine; }
    DestinationQueue& GetDestinationQueue() { return *mDestinationQueue; }
    TAnimatedSprite& GetFigure() const { return *mFigure; }
    // The animation last played on his figure.
    const TString& GetAnimationName() const { return mAnimationName; }
    void PlayAnimation(const TString& name);

private:
    std::unique_ptr<StateMachineType> mStateMachine;
    std::unique_ptr<DestinationQueue> mDestinationQueue;
    std::shared_ptr<TAnimatedSprite> mFigure;
    TString mAnimationName;
    int32_t mFacing = FacingNone;
    bool mSpied = false;
};

} // namespace YOLT::Velmora
