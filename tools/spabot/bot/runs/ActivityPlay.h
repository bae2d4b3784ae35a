#pragma once

// One activity of the catalogue played on a started spa session by the player of its
// kind, launched as the level selector launches it (the loading screen, then the
// activity):
//   - a spa day by the bot (SpaBot, DayPlayer): through the shop in front of it, the day
//     and its results to the results' Continue;
//   - a minigame's tier by its player (MiniGamePlayers, MiniGameVisit): to its results,
//     and their OK;
//   - the dressing room by its player (CustomizePlayer, WardrobeVisit): every unlocked
//     item, then Done.
// Every player shares the seed and the pace (slow: one action every
// ActivityPlayer::kSlowTurnMs; or a person's, HumanProfile, for the day's bot and the
// minigames' players); frames, when a folder is given, are written at the
// activity's moments as "<key>_day<d>_<moment>.png" (a day: see DayPlayer),
// "<key>_tier<n>_<moment>.png" (a minigame: "start", "<seconds>s", "results") and
// "<key>_<moment>.png" (the dressing room: "start", "<seconds>s", "dressed").
//
// A new kind of activity, or a new kind of player for one, is one more Kind, its case in
// KindOf and a Play<Kind> of its own.

#include "engine/foundation/core/TString.h"
#include "tools/spabot/bot/common/DayResult.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/spabot/bot/minigames/CustomizePlayer.h"
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace YOLT::Velmora {

class SpaSession;

class ActivityPlay
{
public:
    enum class Kind
    {
        None, // not in the catalogue, or no player of ours plays it
        SpaDay,
        MiniGame,
        Wardrobe,
    };

    struct Options
    {
        uint32_t seed = 1;
        bool slow = false;
        std::optional<HumanProfile> profile{}; // none: the bot's own pace
        std::filesystem::path shots{};         // empty: no frames
        int64_t shotsEveryMs = 0;              // 0: only the moments
    };

    ActivityPlay(SpaSession& session, const Options& options);

    // The kind of the catalogue entry key on the session's game.
    Kind KindOf(const TString& key) const;
    // Why number (from 1: a day, a tier; the dressing room has only 1) of key cannot be
    // played; empty when it can.
    std::string Refusal(const TString& key, int32_t number) const;

    // Launches number of key and plays it to its end; the result's error says where it
    // stopped. Its day is number (0 for the dressing room).
    DayResult Play(const TString& key, int32_t number);

private:
    DayResult PlaySpaDay(const TString& key, int32_t day);
    DayResult PlayMiniGame(const TString& key, int32_t tier);
    DayResult PlayWardrobe();
    // Writes the frame "<prefix>_<moment>.png" into the shots folder.
    void Shoot(const std::string& prefix, const std::string& moment);

    SpaSession& mSession;
    Options mOptions;
    SpaBot mBot;
    MiniGamePlayers mMiniGamePlayers;
    CustomizePlayer mWardrobePlayer;
};

} // namespace YOLT::Velmora
