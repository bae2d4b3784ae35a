#pragma once

// Kind 3: a worker-operated station with a price. In a level with a MassageHelper the
// table calls her when a customer arrives, and the player cannot call the heroine to it.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class StationMassageTable : public Core::Identified<Station, "StationMassageTable">
{
public:
    StationMassageTable();

    bool ServesCustomer() const override { return true; }
    bool IsWorkerOperated() const override { return true; }
    bool HasPostWork() const override { return true; }
    bool CanCallWorker() const override;
    void StartWorking(uint32_t ms) override;
    void OnCustomerArrived() override;
    void OnClicked() override;
};

} // namespace YOLT::Velmora
