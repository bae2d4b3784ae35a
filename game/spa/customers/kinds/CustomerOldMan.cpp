/*
 * Builds the old man from the OldMan profile and calls Arrive once built; Create wraps the
 * constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerOldMan.h"

namespace YOLT::Velmora {

CustomerOldMan::CustomerOldMan(SpaFloor* floor) : Identified(floor, CustomerKind::OldMan)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerOldMan::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerOldMan>(floor);
}

} // namespace YOLT::Velmora
