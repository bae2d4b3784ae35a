#include "game/spa/customers/kinds/CustomerOldMan.h"

namespace YOLT::Velmora {

CustomerOldMan::CustomerOldMan() : Identified(CustomerKind::OldMan)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerOldMan::Create()
{
    return std::make_unique<CustomerOldMan>();
}

} // namespace YOLT::Velmora
