#pragma once

// The work cycle runs. On entering, the customer is told that her service starts and the
// worker to work (or, when the station does not keep her, that she is released); on
// leaving, the customer that it is done and the worker to wait (another customer is
// queued) or that her work is done. A customer who leaves mid-cycle does not stop it.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Station;

class StateStationWorking final : public Core::State<Station>
{
public:
    static StateStationWorking& Instance();

    void Enter(Station& station) override;
    void Execute(Station& station) override;
    void Exit(Station& station) override;
    bool OnMessage(Station& station, const Core::Telegram& telegram) override;
};

} // namespace YOLT::Velmora
