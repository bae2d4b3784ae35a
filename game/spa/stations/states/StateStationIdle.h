#pragma once

// The station is free or waits for its customer, its worker or a supply item. A customer
// and a worker together pass the start check: the worker is told to wait
// (WaitForStation), the customer that a worker is assigned (WorkerAssigned), and the
// station starts working, unless it needs a supply item first (then it stays here until
// the item is delivered). Kinds that start on the customer or on the worker alone start
// at once.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Station;

class StateStationIdle final : public Core::State<Station>
{
public:
    static StateStationIdle& Instance();

    void Enter(Station& station) override;
    void Execute(Station& station) override;
    void Exit(Station& station) override;
    bool OnMessage(Station& station, const Core::Telegram& telegram) override;
};

} // namespace YOLT::Velmora
