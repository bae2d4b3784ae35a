#pragma once

// Every customer who waits for her next station and can be dragged is dragged onto a
// free station of the kind she wants, in the order the customers came; one for whom no
// such station is free waits for a later turn. At a person's pace the kind she wants is
// read from her balloon's picture (one without a balloon waits).

#include "tools/spabot/bot/day/BotMove.h"

namespace YOLT::Velmora {

class SeatCustomers final : public BotMove
{
public:
    void Play(BaseLevel& level, BotHands& hands) override;
};

} // namespace YOLT::Velmora
