#include "game/spa/customers/states/StateCustomerDestroyed.h"

#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/TutorialEvent.h"

namespace YOLT::Velmora {

StateCustomerDestroyed& StateCustomerDestroyed::Instance()
{
    static StateCustomerDestroyed instance;
    return instance;
}

void StateCustomerDestroyed::Enter(Customer& customer)
{
    if (BaseLevel* level = BaseLevel::GetCurrent())
        level->RemoveEntity(&customer);
    customer.RaiseTutorialEvent(TutorialEvent::CustomerLeft);
}

} // namespace YOLT::Velmora
