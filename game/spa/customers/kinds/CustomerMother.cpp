/*
 * Builds the mother as a StressedCustomer whose stress plays the snoring sound and raises the
 * snoring start and end reminder events; Create wraps the constructor.
 */
#include "game/spa/customers/kinds/CustomerMother.h"

#include "game/spa/rules/ReminderEvent.h"

namespace YOLT::Velmora {

CustomerMother::CustomerMother(SpaFloor* floor)
    : Identified(floor, CustomerKind::Mother,
                 Stress{"audio/sfx/core/core_snoring.ogg", ReminderEvent::SnoringStarts,
                        ReminderEvent::SnoringEnds})
{
    Arrive();
}

std::unique_ptr<Customer> CustomerMother::Create(SpaFloor* floor)
{
    return std::make_unique<CustomerMother>(floor);
}

} // namespace YOLT::Velmora
