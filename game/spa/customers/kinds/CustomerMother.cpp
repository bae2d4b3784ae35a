#include "game/spa/customers/kinds/CustomerMother.h"

namespace YOLT::Velmora {

CustomerMother::CustomerMother()
    : Identified(CustomerKind::Mother, Stress{"audio/sfx/core/core_snoring.ogg", 8, 9})
{
    Arrive();
}

std::unique_ptr<Customer> CustomerMother::Create()
{
    return std::make_unique<CustomerMother>();
}

} // namespace YOLT::Velmora
