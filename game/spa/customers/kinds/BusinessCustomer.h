#pragma once

// The business kinds' common behaviour (CustomerBusinessman, CustomerBusinessWoman).
// Keeps Customer's name and class test. Main thread only.

#include "game/spa/customers/kinds/ProfiledCustomer.h"

namespace YOLT::Velmora {

class BusinessCustomer : public ProfiledCustomer
{
protected:
    using ProfiledCustomer::ProfiledCustomer;
};

} // namespace YOLT::Velmora
