#pragma once

// The muscle boy: three hearts, fond of one treatment type drawn when he is built.
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerMrMuscles : public Core::Identified<ProfiledCustomer, "CustomerMrMuscles">
{
public:
    explicit CustomerMrMuscles(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
