#pragma once

// One kind of thing the bot does on its turn (seating customers, calling the staff, ...).
// The bot plays its moves in order on every turn; a new way of playing (following the
// tutorial, buying an upgrade) is a new move added to the bot.

namespace YOLT::Velmora {

class BaseLevel;
class BotHands;

class BotMove
{
public:
    virtual ~BotMove() = default;
    // Plays this move on the running day once; the hands count what it did.
    virtual void Play(BaseLevel& level, BotHands& hands) = 0;
};

} // namespace YOLT::Velmora
