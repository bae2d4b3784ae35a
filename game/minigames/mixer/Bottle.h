#pragma once

// A bottle on the conveyor band, with its content (tinted when it is filled) drawn over
// it. Its states (Bottle*State) move it: down the belt to the spout, waiting there, down
// to the fall point once filled, falling and bouncing onto its place in the stack
// (floorY), resting. The bounce speed is the bottle's own, so bottles falling at once do
// not disturb each other. Main thread only.

#include "game/core/ai/StateMachine.h"
#include "game/core/entity/MovableEntity.h"

#include <memory>

struct TColor;

namespace YOLT::MixerMinigame {

class Band;

class Bottle : public Core::MovableEntity
{
public:
    Bottle(Band& band, float speed, float floorY);
    ~Bottle() override;

    void Update() override;
    // One step of the current state over dt seconds (Update's with the frame time).
    void Step(float dt);

    void SetContentColour(const TColor& colour);
    Core::Entity& GetContent() const { return *mContent; }
    Core::StateMachine<Bottle>& GetStateMachine() { return mStateMachine; }
    Band& GetBand() const { return mBand; }

    // Rides down at its speed for this step; true once it is at targetY (it stops there).
    bool RideTo(float targetY);
    float GetY() const { return GetPosition().y; }
    void SetY(float y);
    float GetSpeed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    float GetFloorY() const { return mFloorY; }
    float GetBounceSpeed() const { return mBounceSpeed; }
    void SetBounceSpeed(float speed) { mBounceSpeed = speed; }
    // The frame time of the step running now.
    float GetStepDt() const { return mStepDt; }
    int GetFloorContacts() const { return mFloorContacts; }
    void CountFloorContact() { ++mFloorContacts; }

private:
    Band& mBand;
    Core::Entity* mContent = nullptr; // a child
    Core::StateMachine<Bottle> mStateMachine;
    float mSpeed;
    float mFloorY;
    float mBounceSpeed = 0.0f;
    float mStepDt = 0.0f;
    int mFloorContacts = 0;
};

} // namespace YOLT::MixerMinigame
