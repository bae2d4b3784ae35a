#pragma once

// A fruit (kind 0): falls straight down, its downward speed growing by the level's
// acceleration every second of the world's clock (the speed first, then the position).
// Main thread only.

#include "game/core/script/Identified.h"
#include "game/minigames/sandalwood/TreeProduct.h"

namespace YOLT::SandalwoodMinigame {

class Fruit : public Core::Identified<TreeProduct, "Fruit">
{
public:
    // velocity in pixels per second.
    Fruit(SandalwoodWorld& world, int32_t variant, const TVec3& start, const TVec3& velocity);

    int32_t GetKind() const override { return ProductId::kFruit; }

protected:
    void Move() override;

private:
    uint32_t mLastUpdateMs;
};

} // namespace YOLT::SandalwoodMinigame
