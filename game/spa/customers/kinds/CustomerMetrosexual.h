#pragma once

// The metrosexual: three hearts, a slow drain, fond of treatment type 1.
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerMetrosexual : public Core::Identified<ProfiledCustomer, "CustomerMetrosexual">
{
public:
    CustomerMetrosexual();
    // The spawners' creator.
    static std::unique_ptr<Customer> Create();
};

} // namespace YOLT::Velmora
