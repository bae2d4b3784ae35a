#pragma once

// The kinds whose stress disturbs their neighbours (CustomerMother,
// CustomerPregnantWoman). Keeps Customer's name and class test. Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

namespace YOLT::Velmora {

class StressedCustomer : public ProfiledCustomer
{
protected:
    using ProfiledCustomer::ProfiledCustomer;
};

} // namespace YOLT::Velmora
