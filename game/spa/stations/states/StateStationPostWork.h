#pragma once

// The cycle is over and the customer is still at the station: it waits for her to leave,
// then needs setting up or is free again.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Station;

class StateStationPostWork final : public Core::State<Station>
{
public:
    static StateStationPostWork& Instance();

    void Enter(Station& station) override;
    void Execute(Station& station) override;
    void Exit(Station& station) override;
    bool OnMessage(Station& station, const Core::Telegram& telegram) override;
};

} // namespace YOLT::Velmora
