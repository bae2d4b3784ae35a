#pragma once

// The metrosexual: three hearts, a slow drain, fond of treatment type 1.
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerMetrosexual : public Core::Identified<ProfiledCustomer, "CustomerMetrosexual">
{
public:
    explicit CustomerMetrosexual(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
