#pragma once

// The station must be set up before its next customer and waits for a worker.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Station;

class StateStationWaitingSetup final : public Core::State<Station>
{
public:
    static StateStationWaitingSetup& Instance();

    void Enter(Station& station) override;
    void Execute(Station& station) override;
    void Exit(Station& station) override;
    bool OnMessage(Station& station, const Core::Telegram& telegram) override;
};

} // namespace YOLT::Velmora
