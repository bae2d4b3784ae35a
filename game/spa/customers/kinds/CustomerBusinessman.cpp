#include "game/spa/customers/kinds/CustomerBusinessman.h"

namespace YOLT::Velmora {

CustomerBusinessman::CustomerBusinessman() : Identified(CustomerKind::Businessman)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerBusinessman::Create()
{
    return std::make_unique<CustomerBusinessman>();
}

} // namespace YOLT::Velmora
