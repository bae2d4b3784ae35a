#pragma once

// The tutorial and reminder events customers raise, as the stations raise theirs
// (StationEvents.h): tutorial events only while the current level runs its tutorial,
// reminder events only while it does not, both to the listener installed (the level's
// tutorial and reminder managers); none: they are dropped. Main thread only.

#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"

#include <cstdint>

namespace YOLT::Velmora {

class Customer;

class CustomerEventListener
{
public:
    virtual ~CustomerEventListener() = default;
    virtual void OnTutorialEvent(TutorialEvent event, Customer& customer) = 0;
    virtual void OnReminderEvent(ReminderEvent event, Customer& customer) = 0;
};

// listener (null: none) must outlive its installation.
void SetCustomerEventListener(CustomerEventListener* listener);
// The listener installed, or null.
CustomerEventListener* GetCustomerEventListener();
void RaiseTutorialEvent(TutorialEvent event, Customer& customer);
void RaiseReminderEvent(ReminderEvent event, Customer& customer);

} // namespace YOLT::Velmora
