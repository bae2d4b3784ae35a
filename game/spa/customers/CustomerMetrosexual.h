#pragma once

// A plain customer kind: three hearts, a tip of 2 % a heart, patience draining at 0.75,
// fond of the citrus treatment (type 1), disliking nothing. Created by the customer
// spawners through Create; her walking speed is the one "SetCustomersVelocity" gives
// "CustomerMetrosexual". Main thread only.

#include "game/spa/customers/Customer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerMetrosexual : public Core::Identified<Customer, "CustomerMetrosexual">
{
public:
    static constexpr const char* kGraphics = "common/characters/metrosexual/metrosexual";
    static constexpr const char* kHumSound = "audio/sfx/core/core_humm_metrosexual.ogg";
    static constexpr const char* kDragSound = "audio/sfx/core/_core_drag_metrosexual.ogg";

    // A new customer of this kind at an entry of the current level, on her way to the
    // first free waiting chair.
    static std::unique_ptr<Customer> Create();

    TString GetHumSound() const override { return kHumSound; }
    TString GetDragSound() const override { return kDragSound; }
    TVec3 GetVelocity() const override;

protected:
    CustomerMetrosexual();
};

} // namespace YOLT::Velmora
