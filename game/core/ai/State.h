#pragma once

// One state of a game object's behaviour. States hold no data: each concrete state is a
// singleton made on first use by its own instance getter, shared by every owner of its
// type, so whatever an owner needs to remember lives in the owner.
//
//     class StationWorking final : public State<Station> { ... };
//     station.Machine().ChangeState(&StationWorking::Instance());

namespace YOLT::Core {

class Telegram;

template <class Owner> class State
{
public:
    virtual ~State() = default;

    // One update step while the state is current.
    virtual void Execute(Owner& owner) = 0;
    // The owner has just entered the state.
    virtual void Enter(Owner& /*owner*/) {}
    // The owner is about to leave the state.
    virtual void Exit(Owner& /*owner*/) {}
    // A telegram for the owner; true when handled.
    virtual bool OnMessage(Owner& /*owner*/, const Telegram& /*telegram*/) { return false; }
};

} // namespace YOLT::Core
