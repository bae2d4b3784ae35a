#pragma once

// The young boy: three hearts, fond of treatment type 2, allergic to type 0 (which
// takes all his hearts).
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerYoungBoy : public Core::Identified<ProfiledCustomer, "CustomerYoungBoy">
{
public:
    explicit CustomerYoungBoy(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
