/*
 * Builds the hippie from the Hippie profile and calls Arrive once built; Create wraps the
 * constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerHippie.h"

namespace YOLT::Velmora {

CustomerHippie::CustomerHippie(SpaFloor* floor) : Identified(floor, CustomerKind::Hippie)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerHippie::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerHippie>(floor);
}

} // namespace YOLT::Velmora
