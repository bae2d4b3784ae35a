#pragma once

// Kind 10: one waiting place of the cash register's queue (StationCashRegister). It never
// starts a work cycle and is never clicked to call a worker; a customer who arrives at it
// tells the level's register (QueueSlotArrived), which pulls her forward as far as places
// are free.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class StationCashRegisterSlot : public Core::Identified<Station, "StationCashRegisterSlot">
{
public:
    StationCashRegisterSlot();

    bool StartsWithoutWorker() const override { return false; }
    bool CanCallWorker() const override { return false; }
    void SetCustomer(Core::Entity* customer, bool arrived) override;
    void OnIdleEntered() override { RefreshGraphics(); }
};

} // namespace YOLT::Velmora
