#pragma once

// A filled bottle riding down the belt to the fall point (the band's "fallPosition"),
// where it drops off. A data-free singleton.

#include "game/core/ai/State.h"

namespace YOLT::MixerMinigame {

class Bottle;

class BottleFilledState final : public Core::State<Bottle>
{
public:
    static BottleFilledState& Instance()
    {
        static BottleFilledState instance;
        return instance;
    }
    void Execute(Bottle& bottle) override;

private:
    BottleFilledState() = default;
};

} // namespace YOLT::MixerMinigame
