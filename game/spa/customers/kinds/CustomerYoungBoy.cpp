/*
 * Builds the young boy from the YoungBoy profile and calls Arrive once built; Create wraps the
 * constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerYoungBoy.h"

namespace YOLT::Velmora {

CustomerYoungBoy::CustomerYoungBoy(SpaFloor* floor) : Identified(floor, CustomerKind::YoungBoy)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerYoungBoy::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerYoungBoy>(floor);
}

} // namespace YOLT::Velmora
