/*
 * Builds the old lady from the OldLadie profile and calls Arrive once built; Create wraps the
 * constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerOldLadie.h"

namespace YOLT::Velmora {

CustomerOldLadie::CustomerOldLadie(SpaFloor* floor) : Identified(floor, CustomerKind::OldLadie)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerOldLadie::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerOldLadie>(floor);
}

} // namespace YOLT::Velmora
