#pragma once

// The hippie girl: four hearts, a slow drain, fond of treatment types 0 and 2.
// Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

#include <memory>

namespace YOLT::Velmora {

class CustomerHippie : public Core::Identified<ProfiledCustomer, "CustomerHippie">
{
public:
    explicit CustomerHippie(SpaFloor* floor);
    // The spawners' creator.
    static std::unique_ptr<Customer> Create(SpaFloor* floor);
};

} // namespace YOLT::Velmora
