#pragma once

// A flower (kind 2): drifts left or right (an even chance, drawn at its start), its
// speed growing by the level's acceleration every second of the world's clock, the
// sideways part along its drift; its picture spins by kSpin radians every update.
// Main thread only.

#include "game/core/script/Identified.h"
#include "game/minigames/sandalwood/TreeProduct.h"

namespace YOLT::SandalwoodMinigame {

class Flower : public Core::Identified<TreeProduct, "Flower">
{
public:
    static constexpr float kSpin = 25.0f;

    // velocity in pixels per second; its x is turned round on an even chance.
    Flower(SandalwoodWorld& world, int32_t variant, const TVec3& start, const TVec3& velocity);

    int32_t GetKind() const override { return ProductId::kFlower; }

protected:
    void Move() override;

private:
    uint32_t mLastUpdateMs;
};

} // namespace YOLT::SandalwoodMinigame
