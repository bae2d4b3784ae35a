/*
 * Builds the businessman as a Businessman-kind BusinessCustomer and calls Arrive once built;
 * Create wraps the constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerBusinessman.h"

namespace YOLT::Velmora {

CustomerBusinessman::CustomerBusinessman(SpaFloor* floor)
    : Identified(floor, CustomerKind::Businessman)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerBusinessman::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerBusinessman>(floor);
}

} // namespace YOLT::Velmora
