#pragma once

// The bot's way of playing: its moves (BotMove), played in order on each of its turns.
// A turn comes on every game update, or for a slow bot once every kSlowTurnMs of game
// time with one action (a drag or a click) in it: a player who looks away between
// clicks.

#include "tools/spabot/bot/BotMove.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace YOLT::Velmora {

class BaseLevel;
class BotHands;

class SpaBot
{
public:
    static constexpr int64_t kSlowTurnMs = 2000;

    // The full bot: it calls the staff, seats the customers, then gives the treatment
    // tables their jars.
    static SpaBot MakeFull();

    void AddMove(std::unique_ptr<BotMove> move) { mMoves.push_back(std::move(move)); }
    void SetSlow(bool slow) { mSlow = slow; }
    bool IsSlow() const { return mSlow; }

    // The bot's turn when one is due at gameMs (game time of the day, in ms): plays every
    // move once. Whether it played.
    bool Play(BaseLevel& level, BotHands& hands, int64_t gameMs);
    // The next turn comes at once.
    void ResetTurns() { mNextTurnMs = 0; }

private:
    std::vector<std::unique_ptr<BotMove>> mMoves;
    bool mSlow = false;
    int64_t mNextTurnMs = 0;
};

} // namespace YOLT::Velmora
