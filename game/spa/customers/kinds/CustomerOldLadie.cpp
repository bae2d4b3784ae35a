#include "game/spa/customers/kinds/CustomerOldLadie.h"

namespace YOLT::Velmora {

CustomerOldLadie::CustomerOldLadie() : Identified(CustomerKind::OldLadie)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerOldLadie::Create()
{
    return std::make_unique<CustomerOldLadie>();
}

} // namespace YOLT::Velmora
