#include "game/spa/customers/kinds/CustomerYoungBoy.h"

namespace YOLT::Velmora {

CustomerYoungBoy::CustomerYoungBoy() : Identified(CustomerKind::YoungBoy)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerYoungBoy::Create()
{
    return std::make_unique<CustomerYoungBoy>();
}

} // namespace YOLT::Velmora
