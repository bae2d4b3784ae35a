#include "game/spa/customers/kinds/CustomerMetrosexual.h"

namespace YOLT::Velmora {

CustomerMetrosexual::CustomerMetrosexual() : Identified(CustomerKind::Metrosexual)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerMetrosexual::Create()
{
    return std::make_unique<CustomerMetrosexual>();
}

} // namespace YOLT::Velmora
