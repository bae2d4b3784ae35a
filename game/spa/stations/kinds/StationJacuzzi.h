#pragma once

// Kind 7: the Janitor must fill the jacuzzi (its set-up cycle, with the filling sound)
// before every customer; empty, its picture shows the variant "empty". While it waits to
// be filled it pulses when a customer wants it, and a click calls the Janitor. A reset
// jacuzzi is empty. Its working overlay stays on the jacuzzi.

#include "game/core/script/Identified.h"
#include "game/spa/stations/kinds/PulsingStation.h"

namespace YOLT::Velmora {

class StationJacuzzi : public Core::Identified<PulsingStation, "StationJacuzzi">
{
public:
    static constexpr const char* kEmptyVariant = "empty";
    static constexpr const char* kFillingSound = "core_jacuzzi_fillingup";
    // The particles sit this much of the picture's height lower than the overlay offset.
    static constexpr float kParticleDrop = 0.1f;

    StationJacuzzi();

    bool SetUpgradeState(int32_t state) override;
    void Reset() override;
    bool OnMouseDown(const TVec2& point) override;

    bool ServesCustomer() const override { return true; }
    bool HasPostWork() const override { return true; }
    bool NeedsSetupAfterWork() const override { return true; }
    bool CanCallWorker() const override;
    TString GetSetupSoundName() const override { return kFillingSound; }

    void OnIdleEntered() override;
    void OnWaitingSetupEnter() override;
    void OnWorkStarted() override;
    void RunParticleScript(const TString& file, TVec3 offset) override;
};

} // namespace YOLT::Velmora
