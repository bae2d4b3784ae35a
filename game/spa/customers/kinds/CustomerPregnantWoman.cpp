#include "game/spa/customers/kinds/CustomerPregnantWoman.h"

namespace YOLT::Velmora {

CustomerPregnantWoman::CustomerPregnantWoman()
    : Identified(CustomerKind::PregnantWoman, Stress{"audio/sfx/core/core_crying.ogg", 10, 11})
{
    Arrive();
}

std::unique_ptr<Customer> CustomerPregnantWoman::Create()
{
    return std::make_unique<CustomerPregnantWoman>();
}

} // namespace YOLT::Velmora
