/*
 * Builds the metrosexual customer kind: her graphics, hearts, tip, patience and liked treatment
 * are set before her visit starts.
 */
#include "game/spa/customers/CustomerMetrosexual.h"

#include "game/spa/level/CustomerVelocities.h"

namespace YOLT::Velmora {

std::unique_ptr<Customer> CustomerMetrosexual::Create()
{
    return std::unique_ptr<Customer>(new CustomerMetrosexual());
}

CustomerMetrosexual::CustomerMetrosexual()
{
    LoadGraphics(kGraphics);
    SetHearts(3);
    SetTipRate(0.02f);
    SetPatienceDrainRate(0.75f);
    GetLikedTreatments().insert(1);
    StartVisit();
    BuildMoneyText();
    BuildHeartAnimation();
}

TVec3 CustomerMetrosexual::GetVelocity() const
{
    // Her speed is looked up by type id on every call.
    return CustomerVelocities::Instance().GetVelocity(TypeId());
}

} // namespace YOLT::Velmora
