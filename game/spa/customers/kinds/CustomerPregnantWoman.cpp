/*
 * Builds the pregnant woman as a StressedCustomer whose stress plays the crying sound and raises
 * the crying start and end reminder events; Create wraps the constructor for the spawners.
 */
#include "game/spa/customers/kinds/CustomerPregnantWoman.h"

#include "game/spa/rules/ReminderEvent.h"

namespace YOLT::Velmora {

CustomerPregnantWoman::CustomerPregnantWoman(SpaFloor* floor)
    : Identified(floor, CustomerKind::PregnantWoman,
                 Stress{"audio/sfx/core/core_crying.ogg", ReminderEvent::CryingStarts,
                        ReminderEvent::CryingEnds})
{
    Arrive();
}

std::unique_ptr<Customer> CustomerPregnantWoman::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerPregnantWoman>(floor);
}

} // namespace YOLT::Velmora
