#pragma once

// The tutorial and reminder events customers raise, as the stations raise theirs
// (StationEvents.h): tutorial events only while the current level runs its tutorial,
// reminder events only while it does not, both to the listener installed (the level's
// tutorial and reminder managers); none: they are dropped. Main thread only.

#include <cstdint>

namespace YOLT::Velmora {

class Customer;

class CustomerEventListener
{
public:
    virtual ~CustomerEventListener() = default;
    virtual void OnTutorialEvent(int32_t event, Customer& customer) = 0;
    virtual void OnReminderEvent(int32_t event, Customer& customer) = 0;
};

// listener (null: none) must outlive its installation.
void SetCustomerEventListener(CustomerEventListener* listener);
// The listener installed, or null.
CustomerEventListener* GetCustomerEventListener();
void RaiseTutorialEvent(int32_t event, Customer& customer);
void RaiseReminderEvent(int32_t event, Customer& customer);

} // namespace YOLT::Velmora
