#pragma once

// The old lady: two hearts, fond of treatment type 0, allergic to type 1 (which takes
// all her hearts).
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerOldLadie : public Core::Identified<ProfiledCustomer, "CustomerOldLadie">
{
public:
    explicit CustomerOldLadie(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
