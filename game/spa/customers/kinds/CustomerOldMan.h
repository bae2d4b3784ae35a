#pragma once

// The old man: two hearts, allergic to treatment type 2 (which takes all his hearts).
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerOldMan : public Core::Identified<ProfiledCustomer, "CustomerOldMan">
{
public:
    explicit CustomerOldMan(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
