#pragma once

// Kind 6: the customer starts the shower alone; no worker is ever called to it. Its
// working overlay stays on the shower (anchored at the overlay's bottom centre) rather
// than following the customer.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class StationShower : public Core::Identified<Station, "StationShower">
{
public:
    StationShower();

    bool ServesCustomer() const override { return true; }
    bool HasPostWork() const override { return true; }
    bool CanCallWorker() const override { return false; }
    void OnWorkStarted() override;
    void OnCustomerArrived() override;
};

} // namespace YOLT::Velmora
