#include "tools/spabot/bot/SpaBot.h"

#include "tools/spabot/bot/ApplyTreatments.h"
#include "tools/spabot/bot/BotHands.h"
#include "tools/spabot/bot/CallStaff.h"
#include "tools/spabot/bot/SeatCustomers.h"

namespace YOLT::Velmora {

SpaBot SpaBot::MakeFull()
{
    SpaBot bot;
    bot.AddMove(std::make_unique<CallStaff>());
    bot.AddMove(std::make_unique<SeatCustomers>());
    bot.AddMove(std::make_unique<ApplyTreatments>());
    return bot;
}

bool SpaBot::Play(BaseLevel& level, BotHands& hands, int64_t gameMs)
{
    // Only a slow bot moves mNextTurnMs on, so a fast bot plays on every call.
    if (gameMs < mNextTurnMs)
        return false;
    if (mSlow)
        mNextTurnMs = gameMs + kSlowTurnMs;
    // A slow turn allows one action and any other turn passes -1. The loop stops as soon as hands
    // can no longer act, and later moves are skipped.
    hands.SetActionsLeft(mSlow ? 1 : -1);
    for (const std::unique_ptr<BotMove>& move : mMoves) {
        if (!hands.CanAct())
            break;
        move->Play(level, hands);
    }
    return true;
}

} // namespace YOLT::Velmora
