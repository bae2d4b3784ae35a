#pragma once

// A filled bottle dropping onto its place in the stack. It accelerates by the band's
// "bottleAcceleration"; at each floor contact it bounces back with its bounce speed, which
// then grows by "bottleUpSpeedIncreaseRate"; once that reaches 0 the bottle rests. The
// first bounce is "bottleUpSpeed" scaled by floorY / slideFinalPosY, so a bottle landing
// higher up the stack bounces less (0 when either is not above 0). A data-free singleton:
// the bounce speed is the bottle's.

#include "game/core/ai/State.h"

namespace YOLT::MixerMinigame {

class Bottle;

class BottleFallingState final : public Core::State<Bottle>
{
public:
    static BottleFallingState& Instance()
    {
        static BottleFallingState instance;
        return instance;
    }
    void Enter(Bottle& bottle) override;
    void Execute(Bottle& bottle) override;

private:
    BottleFallingState() = default;
};

} // namespace YOLT::MixerMinigame
