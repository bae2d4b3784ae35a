#pragma once

// Clicks every station that waits for a worker and has none called yet: a station whose
// customer has arrived and who needs the heroine to serve her (the register among them),
// and a station that must be set up again (the changing room out of robes, the empty
// jacuzzi), which calls the Janitor.

#include "tools/spabot/bot/day/BotMove.h"

namespace YOLT::Velmora {

class Station;

class CallStaff final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& hands) override;

    // Whether the station waits for a worker a click would call.
    static bool NeedsWorker(const Station& station);
};

} // namespace YOLT::Velmora
