#pragma once

// The businessman: two hearts, a fast drain, fond of one treatment type drawn when he
// is built and averse to the others; he breaks down when his hearts run out.
// Main thread only.

#include "game/spa/customers/kinds/BusinessCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerBusinessman : public Core::Identified<BusinessCustomer, "CustomerBusinessman">
{
public:
    explicit CustomerBusinessman(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
