/*
 * The final state: entry asks the host to remove the customer and raises the tutorial's
 * customer-left event, and Execute does nothing.
 */
#include "game/spa/customers/states/StateCustomerDestroyed.h"

#include "game/core/entity/EntityHost.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/rules/TutorialEvent.h"

namespace YOLT::Velmora {

StateCustomerDestroyed& StateCustomerDestroyed::Instance()
{
    static StateCustomerDestroyed instance;
    return instance;
}

void StateCustomerDestroyed::Enter(Customer& customer)
{
    // Without a host nothing removes her, but the tutorial event is still raised.
    if (Core::EntityHost* host = customer.GetHost())
        host->RemoveEntity(&customer);
    customer.RaiseTutorialEvent(TutorialEvent::CustomerLeft);
}

} // namespace YOLT::Velmora
