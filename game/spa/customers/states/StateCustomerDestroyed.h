#pragma once

// A customer who has left the spa: entry asks the level to remove her (deferred; her
// pending telegrams go with her). Data-free; shared by every customer.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Customer;

class StateCustomerDestroyed final : public Core::State<Customer>
{
public:
    static StateCustomerDestroyed& Instance();

    void Execute(Customer& /*customer*/) override {}
    void Enter(Customer& customer) override;

private:
    StateCustomerDestroyed() = default;
};

} // namespace YOLT::Velmora
