#pragma once

// The muscle boy: three hearts, fond of one treatment type drawn when he is built.
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerMrMuscles : public Core::Identified<ProfiledCustomer, "CustomerMrMuscles">
{
public:
    CustomerMrMuscles();
    // The spawners' creator.
    static std::unique_ptr<Customer> Create();
};

} // namespace YOLT::Velmora
