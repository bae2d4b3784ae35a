/*
 * Builds the metrosexual from the Metrosexual profile and calls Arrive once built; Create wraps
 * the constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerMetrosexual.h"

namespace YOLT::Velmora {

CustomerMetrosexual::CustomerMetrosexual(SpaFloor* floor)
    : Identified(floor, CustomerKind::Metrosexual)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerMetrosexual::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerMetrosexual>(floor);
}

} // namespace YOLT::Velmora
