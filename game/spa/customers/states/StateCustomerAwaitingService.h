#pragma once

// A customer placed at a station that has not started on her: she tells the station she
// arrived and takes its relaxation; her patience drains (not at the register). The
// station starting its work serves her; a worker on the way shows her treatment wish;
// a GoTo sends her walking. Every telegram answers false. Data-free; shared by every
// customer.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Customer;

class StateCustomerAwaitingService final : public Core::State<Customer>
{
public:
    static StateCustomerAwaitingService& Instance();

    void Execute(Customer& customer) override;
    void Enter(Customer& customer) override;
    void Exit(Customer& customer) override;
    bool OnMessage(Customer& customer, const Core::Telegram& telegram) override;

private:
    StateCustomerAwaitingService() = default;
};

} // namespace YOLT::Velmora
