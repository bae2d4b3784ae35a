#pragma once

// Kind 1: the customer changes into a robe. The room holds a stock of robes (its
// capacity; one while the tutorial runs after a reset); each visit uses one, and the
// picture shows the count ("robes_N"). Out of robes it waits for the Janitor to refill
// it (the set-up cycle): it pulses when a customer wants it, and a click calls the
// Janitor, not the heroine. A door closes over the customer while she changes.

#include "game/core/script/Identified.h"
#include "game/spa/stations/kinds/PulsingStation.h"
#include "game/spa/stations/kinds/StationDoor.h"

namespace YOLT::Velmora {

class StationChangingRoomIn : public Core::Identified<PulsingStation, "StationChangingRoomIn">
{
public:
    static constexpr const char* kRobesVariant = "robes_";

    StationChangingRoomIn();

    bool SetUpgradeState(int32_t state) override;
    void Reset() override;
    bool OnMouseDown(const TVec2& point) override;

    bool ServesCustomer() const override { return true; }
    bool HasPostWork() const override { return true; }
    bool NeedsSetupAfterWork() const override { return mRobes == 0; }
    bool CanCallWorker() const override;
    int32_t GetItemsInUse() const override { return mRobes; }
    TString GetAnimationState() const override { return mDoor.GetState(); }

    void OnIdleEntered() override;
    void OnWorkStarted() override;
    void StopWorking() override;
    void StopSetup() override;
    void RefreshGraphics() override;
    void OnWaitingSetupEnter() override;
    void OnCustomerArrived() override;

    int32_t GetRobes() const { return mRobes; }
    const StationDoor& GetDoor() const { return mDoor; }

protected:
    void OnJanitorCalled() override;

private:
    void ShowRobes();

    StationDoor mDoor;
    int32_t mRobes = 0;
};

} // namespace YOLT::Velmora
