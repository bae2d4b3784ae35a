#pragma once

// An empty bottle riding down the belt to the spout (the band's "dispenserPos"), where it
// waits to be filled. A data-free singleton.

#include "game/core/ai/State.h"

namespace YOLT::MixerMinigame {

class Bottle;

class BottleEmptyState final : public Core::State<Bottle>
{
public:
    static BottleEmptyState& Instance()
    {
        static BottleEmptyState instance;
        return instance;
    }
    void Execute(Bottle& bottle) override;

private:
    BottleEmptyState() = default;
};

} // namespace YOLT::MixerMinigame
