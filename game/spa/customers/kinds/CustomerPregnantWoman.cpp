#include "game/spa/customers/kinds/CustomerPregnantWoman.h"

#include "game/spa/rules/ReminderEvent.h"

namespace YOLT::Velmora {

CustomerPregnantWoman::CustomerPregnantWoman()
    : Identified(CustomerKind::PregnantWoman,
                 Stress{"audio/sfx/core/core_crying.ogg", ReminderEvent::CryingStarts,
                        ReminderEvent::CryingEnds})
{
    Arrive();
}

std::unique_ptr<Customer> CustomerPregnantWoman::Create()
{
    return std::make_unique<CustomerPregnantWoman>();
}

} // namespace YOLT::Velmora
