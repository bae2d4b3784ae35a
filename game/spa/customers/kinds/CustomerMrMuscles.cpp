/*
 * Builds the muscle boy from the MrMuscles profile and calls Arrive once built; Create wraps the
 * constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerMrMuscles.h"

namespace YOLT::Velmora {

CustomerMrMuscles::CustomerMrMuscles(SpaFloor* floor) : Identified(floor, CustomerKind::MrMuscles)
{
    Arrive();
}

std::unique_ptr<Customer> CustomerMrMuscles::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerMrMuscles>(floor);
}

} // namespace YOLT::Velmora
