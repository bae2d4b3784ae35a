/*
 * Keeps one process-wide listener slot and routes each customer event to it. Tutorial events pass
 * only while the customer's level runs its tutorial, and reminder events only while it does not.
 */
#include "game/spa/customers/CustomerEvents.h"

#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/StationEvents.h"

namespace YOLT::Velmora {
namespace {

CustomerEventListener*& Listener()
{
    // A function-local static is set up on first use, so global initialisation order does not
    // matter.
    static CustomerEventListener* listener = nullptr;
    return listener;
}

} // namespace

void SetCustomerEventListener(CustomerEventListener* listener)
{
    Listener() = listener;
}

CustomerEventListener* GetCustomerEventListener()
{
    return Listener();
}

void RaiseTutorialEvent(TutorialEvent event, Customer& customer)
{
    if (IsTutorialRunning(customer) && Listener() != nullptr)
        Listener()->OnTutorialEvent(event, customer);
}

void RaiseReminderEvent(ReminderEvent event, Customer& customer)
{
    if (!IsTutorialRunning(customer) && Listener() != nullptr)
        Listener()->OnReminderEvent(event, customer);
}

} // namespace YOLT::Velmora
