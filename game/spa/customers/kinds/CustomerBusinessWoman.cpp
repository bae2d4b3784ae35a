/*
 * Builds the businesswoman as a BusinessWoman-kind BusinessCustomer and calls Arrive once built;
 * Create wraps the constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerBusinessWoman.h"

namespace YOLT::Velmora {

CustomerBusinessWoman::CustomerBusinessWoman(SpaFloor* floor)
    : Identified(floor, CustomerKind::BusinessWoman)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerBusinessWoman::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerBusinessWoman>(floor);
}

} // namespace YOLT::Velmora
