#pragma once

// A customer on her way to a station, to the register or out of the spa. Entry leaves
// her station and plans the path to her first destination; arrival puts her at the
// station (waiting at a chair, awaiting service elsewhere) or, with no station, ends her
// visit. A new GoTo while walking releases the old target and reserves the new one.
// Data-free; shared by every customer.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Customer;

class StateCustomerWalking final : public Core::State<Customer>
{
public:
    static StateCustomerWalking& Instance();

    void Execute(Customer& customer) override;
    void Enter(Customer& customer) override;
    void Exit(Customer& customer) override;
    bool OnMessage(Customer& customer, const Core::Telegram& telegram) override;

private:
    StateCustomerWalking() = default;
    static bool OnArrived(Customer& customer, const Core::Telegram& telegram);
    static bool OnRerouted(Customer& customer, const Core::Telegram& telegram);
};

} // namespace YOLT::Velmora
