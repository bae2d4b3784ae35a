#pragma once

// The state machine of one game object: the current state and the one before it. The
// owner creates it, calls Update from its own Update and HandleMessage from its
// Entity::HandleMessage. Main thread only.

#include "game/core/ai/State.h"

namespace YOLT::Core {

template <class Owner> class StateMachine
{
public:
    explicit StateMachine(Owner& owner) : mOwner(owner) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Leaves the current state (it becomes the previous one), then enters state. From no
    // state only the new state's Enter runs and the previous state stays null.
    void ChangeState(State<Owner>* state)
    {
        if (mCurrent != nullptr) {
            mPrevious = mCurrent;
            mCurrent->Exit(mOwner);
        }
        mCurrent = state;
        if (mCurrent != nullptr)
            mCurrent->Enter(mOwner);
    }
    // The current state's Execute; nothing without one.
    void Update()
    {
        if (mCurrent != nullptr)
            mCurrent->Execute(mOwner);
    }
    // The current state's answer to telegram; false without a current state.
    bool HandleMessage(const Telegram& telegram)
    {
        return mCurrent != nullptr && mCurrent->OnMessage(mOwner, telegram);
    }

    State<Owner>* GetCurrentState() const { return mCurrent; }
    State<Owner>* GetPreviousState() const { return mPrevious; }
    bool IsInState(const State<Owner>& state) const { return mCurrent == &state; }

private:
    Owner& mOwner;
    State<Owner>* mCurrent = nullptr;
    State<Owner>* mPrevious = nullptr;
};

} // namespace YOLT::Core
