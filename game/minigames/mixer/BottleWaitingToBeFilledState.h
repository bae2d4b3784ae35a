#pragma once

// An empty bottle under the spout: the belt has arrived, so its sound stops. The bottle
// waits there until a completed wheel fills it. A data-free singleton.

#include "game/core/ai/State.h"

namespace YOLT::MixerMinigame {

class Bottle;

class BottleWaitingToBeFilledState final : public Core::State<Bottle>
{
public:
    static BottleWaitingToBeFilledState& Instance()
    {
        static BottleWaitingToBeFilledState instance;
        return instance;
    }
    void Enter(Bottle& bottle) override;
    void Execute(Bottle&) override {}

private:
    BottleWaitingToBeFilledState() = default;
};

} // namespace YOLT::MixerMinigame
