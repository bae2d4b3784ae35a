#pragma once

// The businesswoman: three hearts, a fast drain, fond of one treatment type drawn when
// she is built and averse to the others; she breaks down when her hearts run out.
// Main thread only.

#include "game/spa/customers/kinds/BusinessCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerBusinessWoman : public Core::Identified<BusinessCustomer, "CustomerBusinessWoman">
{
public:
    explicit CustomerBusinessWoman(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
