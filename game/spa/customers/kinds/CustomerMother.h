#pragma once

// The mother: three hearts, fond of treatment type 0; losing a heart stresses her into
// snoring, which disturbs her neighbours.
// Main thread only.

#include "game/spa/customers/kinds/StressedCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerMother : public Core::Identified<StressedCustomer, "CustomerMother">
{
public:
    explicit CustomerMother(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
