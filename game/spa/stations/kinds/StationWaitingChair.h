#pragma once

// Kind 0: customers sit here while they wait for their next station. It cannot be
// clicked, never calls a worker and never works: it stays Idle with its customer. A
// customer sitting down makes the sit sound.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class StationWaitingChair : public Core::Identified<Station, "StationWaitingChair">
{
public:
    static constexpr const char* kSitSound = "audio/sfx/core/core_customer_sitting.ogg";

    StationWaitingChair();

    bool OnMouseDown(const TVec2& /*point*/) override { return false; }
    bool CanCallWorker() const override { return false; }
    bool StartsWithoutWorker() const override { return false; }
    void OnCustomerArrived() override;
};

} // namespace YOLT::Velmora
