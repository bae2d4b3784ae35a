#pragma once

// Kind 4: a worker-operated station whose base price is the configured one plus the
// player's meditation bonus, before the upgrades multiply it. The customer lies a
// twentieth of the picture's width left of its foot.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class StationShiatsuMat : public Core::Identified<Station, "StationShiatsuMat">
{
public:
    StationShiatsuMat();

    bool ServesCustomer() const override { return true; }
    bool IsWorkerOperated() const override { return true; }
    bool HasPostWork() const override { return true; }
    float GetBasePrice() const override;
};

} // namespace YOLT::Velmora
