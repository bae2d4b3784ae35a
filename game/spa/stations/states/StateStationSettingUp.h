#pragma once

// The set-up cycle runs; the worker works (or is released) and is told when it is done.

#include "game/core/ai/State.h"

namespace YOLT::Velmora {

class Station;

class StateStationSettingUp final : public Core::State<Station>
{
public:
    static StateStationSettingUp& Instance();

    void Enter(Station& station) override;
    void Execute(Station& station) override;
    void Exit(Station& station) override;
    bool OnMessage(Station& station, const Core::Telegram& telegram) override;
};

} // namespace YOLT::Velmora
