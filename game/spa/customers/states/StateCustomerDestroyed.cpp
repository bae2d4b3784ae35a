#include "game/spa/customers/states/StateCustomerDestroyed.h"

#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"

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
    customer.RaiseTutorialEvent(33);
}

} // namespace YOLT::Velmora
