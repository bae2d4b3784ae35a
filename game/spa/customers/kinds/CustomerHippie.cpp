#include "game/spa/customers/kinds/CustomerHippie.h"

namespace YOLT::Velmora {

CustomerHippie::CustomerHippie() : Identified(CustomerKind::Hippie)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerHippie::Create()
{
    return std::make_unique<CustomerHippie>();
}

} // namespace YOLT::Velmora
