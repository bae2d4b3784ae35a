#pragma once

// Kind 5: the heroine applies a treatment jar to the customer on the table. With both
// there the table waits in Idle, the level's treatment bin glowing, until the player
// clicks a jar (Treatment): the table takes it as its supply item, works, and lets an
// enhanced jar go once it is empty. The customer then stays until she leaves (post-work).
// The working particles ("working_particles.lua") are tinted with the jar's colour: the
// script reads "initialColor" (the jar's colour at 60 % opacity) and "finalColor" (the
// same, transparent). The "dirty" picture belongs to the set-up states, which the table
// never enters in play. A reset table is Idle and empty.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"
#include "game/spa/treatments/ParticleColorNode.h"

namespace YOLT::Velmora {

class StationTreatmentTable : public Core::Identified<Station, "StationTreatmentTable">
{
public:
    static constexpr const char* kDirtyVariant = "dirty";
    static constexpr const char* kInitialColorName = "initialColor";
    static constexpr const char* kFinalColorName = "finalColor";
    static constexpr float kInitialAlpha = 0.6f;
    // The customer lies this much of the picture's width left of the table's foot.
    static constexpr float kCustomerShift = -0.05f;
    // The particles rise from half the picture's height above the foot.
    static constexpr float kParticleLift = 0.5f;

    StationTreatmentTable();

    bool NeedsSupplyItem() const override { return true; }
    // A worker who has arrived and a customer are there and the table is Idle.
    bool HasSupplyItem() const override;
    bool HasPostWork() const override { return true; }
    bool ServesCustomer() const override { return true; }
    bool IsWorkerOperated() const override { return true; }

    void StopWorking() override;
    void RunParticleScript(const TString& file, TVec3 offset) override;
    void OnIdleEntered() override;
    void OnWaitingSetupEnter() override;
    void OnCustomerArrived() override;
    void OnClicked() override;
    void OnWorkerArrived() override;

    const ParticleInitialColor& GetInitialColor() const { return mInitialColor; }
    const ParticleFinalColor& GetFinalColor() const { return mFinalColor; }

private:
    ParticleInitialColor mInitialColor;
    ParticleFinalColor mFinalColor;
};

} // namespace YOLT::Velmora
