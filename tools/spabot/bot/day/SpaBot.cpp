/*
 * Builds the day bot from its moves and plays them on each due turn against the current BaseLevel,
 * using the BotHands made in Begin. With a HumanPace, every move runs on every turn so the hands
 * can notice what is in sight, but at most one action is allowed, and the pace is told only when
 * the drag and click counts changed. Without a pace, the moves run in order until the hands allow
 * no more actions.
 */
#include "tools/spabot/bot/day/SpaBot.h"

#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ScoreRecord.h"
#include "game/spa/level/BaseLevel.h"
#include "tools/spabot/bot/day/ApplyTreatments.h"
#include "tools/spabot/bot/day/CallStaff.h"
#include "tools/spabot/bot/day/SeatCustomers.h"

namespace YOLT::Velmora {

SpaBot SpaBot::MakeFull()
{
    SpaBot bot;
    // The order of the AddMove calls is the order the moves play in on each turn.
    bot.AddMove(std::make_unique<CallStaff>());
    bot.AddMove(std::make_unique<SeatCustomers>());
    bot.AddMove(std::make_unique<ApplyTreatments>());
    return bot;
}

bool SpaBot::Accepts(const Core::ActivityInfo& activity) const
{
    return activity.factoryName == TString(BaseLevel::TypeId());
}

void SpaBot::Begin(GameSession& session)
{
    mHands = std::make_unique<BotHands>(session);
    ResetTurns();
    mPace.reset();
    // The pace is rebuilt from the profile and the seed on each Begin, so a profile set during a
    // day applies from the next one.
    if (mProfile)
        mPace.emplace(*mProfile, GetSeed());
}

bool SpaBot::Turn(GameSession& /*session*/, int64_t activityMs)
{
    BaseLevel* level = BaseLevel::GetCurrent();
    // No level or no hands yet: the turn is not played.
    if (level == nullptr || mHands == nullptr)
        return false;
    return Play(*level, *mHands, activityMs);
}

ActivityResult SpaBot::Result() const
{
    ActivityResult result;
    BaseLevel* level = BaseLevel::GetCurrent();
    // The score is read only once the level shows its results.
    if (level == nullptr || !level->AreResultsShown()) {
        result.error = "no spa day's results show";
        return result;
    }
    const Core::ScoreRecord& score = level->GetScore();
    result.finished = true;
    result.score = score.GetScore();
    result.minimumScore = score.GetMinimumScore();
    result.expertScore = score.GetExpertScore();
    result.rank = level->GetResultRank();
    return result;
}

bool SpaBot::Play(BaseLevel& level, BotHands& hands, int64_t gameMs)
{
    if (!IsTurnDue(gameMs))
        return false;
    if (mPace) {
        // Every update the bot looks (what it sees starts its reaction time); it acts once
        // its pace allows.
        const int32_t before = hands.GetDrags() + hands.GetClicks();
        hands.SetPace(&*mPace, gameMs);
        // With 0 actions left the moves still run, so the hands keep looking without acting.
        hands.SetActionsLeft(mPace->MayAct(gameMs) ? 1 : 0);
        for (const std::unique_ptr<BotMove>& move : mMoves)
            move->Play(level, hands);
        // Acted is called only when the summed drag and click counts changed during this turn.
        if (hands.GetDrags() + hands.GetClicks() != before)
            mPace->Acted(gameMs);
        return true;
    }
    hands.SetPace(nullptr, gameMs);
    // A slow bot gets one action per turn; otherwise -1 is passed as the limit.
    hands.SetActionsLeft(IsSlow() ? 1 : -1);
    for (const std::unique_ptr<BotMove>& move : mMoves) {
        // The moves after the one that used up the actions do not run this turn.
        if (!hands.CanAct())
            break;
        move->Play(level, hands);
    }
    return true;
}

} // namespace YOLT::Velmora
