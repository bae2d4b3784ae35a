#pragma once

// Kind 2: a worker-operated station with a price. The customer sits a tenth of the
// picture's height above its foot.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class StationTreatmentChair : public Core::Identified<Station, "StationTreatmentChair">
{
public:
    StationTreatmentChair();

    bool ServesCustomer() const override { return true; }
    bool IsWorkerOperated() const override { return true; }
    bool HasPostWork() const override { return true; }
};

} // namespace YOLT::Velmora
