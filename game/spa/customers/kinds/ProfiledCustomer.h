#pragma once

// What every customer kind shares: she is built from her kind's profile
// (CustomerProfile.h), walks at her kind's velocity ("SetCustomersVelocity", by class
// name), hums and squeaks with her kind's sounds, and, when her kind has an allergen,
// loses every heart she has left to a treatment of that type (the head plays
// "Allergy"). Each kind's constructor ends with Arrive, so that the graphics are loaded
// by the kind's own LoadGraphics. Keeps Customer's name and class test. Main thread only.

#include "game/spa/customers/Customer.h"
#include "game/spa/customers/kinds/CustomerProfile.h"

namespace YOLT::Velmora {

class ProfiledCustomer : public Customer
{
public:
    static constexpr const char* kAllergyHead = "Allergy";

    CustomerKind GetKind() const { return mKind; }
    const CustomerProfile& GetProfile() const { return GetCustomerProfile(mKind); }

    TString GetHumSound() const override;
    TString GetDragSound() const override;
    TVec3 GetVelocity() const override;
    void OnTreatmentApplied(int32_t treatmentType) override;

protected:
    ProfiledCustomer(SpaFloor* floor, CustomerKind kind);

    // The rest of the kind's construction, in order: LoadGraphics (the profile's body;
    // the head lowered by the profile's drop), hearts, rates and tastes (one random draw
    // for a drawn taste), the start of her visit (StartVisit: towards her reserved
    // waiting chair), the floating money text and heart.
    void Arrive();

private:
    void ApplyTastes();

    CustomerKind mKind;
};

} // namespace YOLT::Velmora
