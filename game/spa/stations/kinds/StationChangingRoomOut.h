#pragma once

// Kind 8: the customer changes back into her clothes behind a closing door; afterwards
// she goes to the cash register. No worker is ever called to it and it shows no working
// overlay.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/kinds/StationDoor.h"

namespace YOLT::Velmora {

class StationChangingRoomOut : public Core::Identified<Station, "StationChangingRoomOut">
{
public:
    StationChangingRoomOut();

    bool ServesCustomer() const override { return true; }
    bool HasPostWork() const override { return true; }
    bool CanCallWorker() const override { return false; }
    TString GetAnimationState() const override { return mDoor.GetState(); }

    void OnIdleEntered() override;
    void OnWorkStarted() override;
    void StopWorking() override;
    void RefreshGraphics() override;
    void OnCustomerArrived() override;

    const StationDoor& GetDoor() const { return mDoor; }

private:
    StationDoor mDoor;
};

} // namespace YOLT::Velmora
