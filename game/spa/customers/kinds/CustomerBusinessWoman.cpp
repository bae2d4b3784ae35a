#include "game/spa/customers/kinds/CustomerBusinessWoman.h"

namespace YOLT::Velmora {

CustomerBusinessWoman::CustomerBusinessWoman() : Identified(CustomerKind::BusinessWoman)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerBusinessWoman::Create()
{
    return std::make_unique<CustomerBusinessWoman>();
}

} // namespace YOLT::Velmora
