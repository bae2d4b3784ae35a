#pragma once

// A customer between services: at a waiting chair, at a finished station, or after the
// changing room (out) on her way to pay. Every entry moves her plan one step and shows
// what she wants next; she can be dragged unless she is going to the register, which she
// walks to by herself once it (or a queue place) is free. Her patience drains, except
// while she wants the register. Data-free; shared by every customer.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Customer;

class StateCustomerWaiting final : public Core::State<Customer>
{
public:
    static StateCustomerWaiting& Instance();

    void Execute(Customer& customer) override;
    void Enter(Customer& customer) override;
    // At a station (the new one after a drop): she stands at its customer spot, in front
    // of it, and gives back its relaxation, which the next state's entry adds again.
    void Exit(Customer& customer) override;
    bool OnMessage(Customer& customer, const Core::Telegram& telegram) override;

private:
    StateCustomerWaiting() = default;
    static void GoToRegister(Customer& customer);
};

} // namespace YOLT::Velmora
