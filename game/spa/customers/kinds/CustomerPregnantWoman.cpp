#include "game/spa/customers/kinds/CustomerPregnantWoman.h"

namespace YOLT::Velmora {

CustomerPregnantWoman::CustomerPregnantWoman() : Identified(CustomerKind::PregnantWoman)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerPregnantWoman::Create()
{
    return std::make_unique<CustomerPregnantWoman>();
}

} // namespace YOLT::Velmora
