#pragma once

// The pregnant woman: two hearts, fond of treatment type 2, allergic to type 0; losing a
// heart stresses her into crying, which disturbs her neighbours.
// Main thread only.

#include "game/spa/customers/kinds/StressedCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerPregnantWoman : public Core::Identified<StressedCustomer, "CustomerPregnantWoman">
{
public:
    explicit CustomerPregnantWoman(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
