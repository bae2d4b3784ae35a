#pragma once

// Kind 14: the radio plays a tune when the heroine comes to it: each bought level has its
// own ("core_radio_upgrade_<upgrade state>"), played once per cycle. Every customer of
// the level is relaxed by the radio's base relaxation factor while it plays, those who
// arrive meanwhile too, and all are released when it stops.

#include "game/core/script/Identified.h"
#include "game/spa/ambient/AmbientStation.h"

namespace YOLT::Velmora {

class StationRadio : public Core::Identified<AmbientStation, "StationRadio">
{
public:
    static constexpr const char* kTuneFormat = "core_radio_upgrade_%i";

    StationRadio();

    TString GetWorkSoundName() const override;
    void StartWorking(uint32_t ms) override;
    void StopWorking() override;
    void OnCustomerInRadius(Core::Entity& customer) override;
    // Every customer of the level gets RelaxationStarts.
    void RelaxCustomers() override;
};

} // namespace YOLT::Velmora
