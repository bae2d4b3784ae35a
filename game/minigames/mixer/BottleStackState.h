#pragma once

// A bottle resting in the stack. A data-free singleton.

#include "game/core/ai/State.h"

namespace YOLT::MixerMinigame {

class Bottle;

class BottleStackState final : public Core::State<Bottle>
{
public:
    static BottleStackState& Instance()
    {
        static BottleStackState instance;
        return instance;
    }
    void Execute(Bottle&) override {}

private:
    BottleStackState() = default;
};

} // namespace YOLT::MixerMinigame
