#pragma once

// A customer being served. When the station is done she pays its price (and hums after a
// liked treatment); after the changing room (out) she plans to go to the register, at
// the register she pays her bill and walks to a random entry node, elsewhere she waits
// for her next service. Leaving the state adds the station's patience increment to her
// hearts, so at the register the bill is paid before they rise. Data-free; shared by
// every customer.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Customer;

class StateCustomerServing final : public Core::State<Customer>
{
public:
    static StateCustomerServing& Instance();

    void Execute(Customer& /*customer*/) override {}
    void Enter(Customer& customer) override;
    void Exit(Customer& customer) override;
    bool OnMessage(Customer& customer, const Core::Telegram& telegram) override;

private:
    StateCustomerServing() = default;
    static void OnServiceDone(Customer& customer);
};

} // namespace YOLT::Velmora
