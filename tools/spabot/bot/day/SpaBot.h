#pragma once

// The spa's player (ActivityPlayer) for the spa days: its moves (BotMove), played in
// order on each of its turns while the day's game window is on top. A slow bot's turn
// has one action in it (a drag or a click). A human-paced bot (SetProfile) looks every
// update but acts as its profile allows: one action at a time, on what has been in sight
// for its reaction time, with its aim's error (HumanPace).

#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/spabot/bot/day/BotHands.h"
#include "tools/spabot/bot/day/BotMove.h"
#include "tools/support/session/ActivityPlayer.h"

#include <memory>
#include <optional>
#include <vector>

namespace YOLT::Velmora {

class BaseLevel;

class SpaBot : public ActivityPlayer
{
public:
    // The full bot: it calls the staff, seats the customers, then gives the treatment
    // tables their jars.
    static SpaBot MakeFull();

    void AddMove(std::unique_ptr<BotMove> move) { mMoves.push_back(std::move(move)); }
    // Plays at a person's pace from the next day on (none: the bot's own pace).
    void SetProfile(std::optional<HumanProfile> profile) { mProfile = std::move(profile); }

    // Spa levels.
    bool Accepts(const Core::ActivityInfo& activity) const override;
    // New hands (their counts from 0) on session, and the next turn at once.
    void Begin(GameSession& session) override;
    // Plays every move once on the current spa level.
    bool Turn(GameSession& session, int64_t activityMs) override;
    // The current level's score, targets and rank; not finished before its results.
    ActivityResult Result() const override;

    // The bot's turn when one is due at gameMs (game time of the day, in ms): plays every
    // move once with hands. Whether it played.
    bool Play(BaseLevel& level, BotHands& hands, int64_t gameMs);
    // The hands of the day begun last, or null before one.
    const BotHands* GetHands() const { return mHands.get(); }

private:
    std::vector<std::unique_ptr<BotMove>> mMoves;
    std::unique_ptr<BotHands> mHands;
    std::optional<HumanProfile> mProfile;
    std::optional<HumanPace> mPace;
};

} // namespace YOLT::Velmora
