#include "game/spa/customers/kinds/CustomerMrMuscles.h"

namespace YOLT::Velmora {

CustomerMrMuscles::CustomerMrMuscles() : Identified(CustomerKind::MrMuscles)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerMrMuscles::Create()
{
    return std::make_unique<CustomerMrMuscles>();
}

} // namespace YOLT::Velmora
