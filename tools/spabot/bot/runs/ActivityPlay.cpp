/*
 * Routes a catalogue key to the player of its kind and plays it on the session. KindOf finds the
 * key's info in the session's activity manager and asks the day bot, then the minigame players,
 * then the wardrobe player whether they take it; the first to accept decides the kind. Refusal
 * turns that kind and the requested number into a reason, checking days and tiers against the
 * catalogue lists. Play dispatches to one Play<Kind>; the minigame and wardrobe paths start the
 * activity through the session first and route their frames to Shoot, which names each file from a
 * key prefix and the visit's moment.
 */
#include "tools/spabot/bot/runs/ActivityPlay.h"

#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/minigames/customization/CustomizeJadeGame.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/minigames/MiniGameVisit.h"
#include "tools/spabot/bot/minigames/WardrobeVisit.h"
#include "tools/spabot/bot/runs/CatalogueDays.h"
#include "tools/support/session/MiniGameDriver.h"

#include <chrono>
#include <cstdio>

namespace YOLT::Velmora {

namespace {

// Whether the catalogue's days (or tiers) hold number of key.
bool Holds(const std::vector<CatalogueDay>& days, const TString& key, int32_t number)
{
    // Linear scan; only an entry whose key and day both match counts, so a key listed with days 1
    // and 2 holds 2 but not 3.
    for (const CatalogueDay& day : days) {
        if (day.key == key && day.day == number)
            return true;
    }
    return false;
}

// Steady clock, so wall-clock adjustments during a long play do not distort the measured seconds.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

ActivityPlay::ActivityPlay(SpaSession& session, const Options& options)
    : mSession(session), mOptions(options), mBot(SpaBot::MakeFull())
{
    mBot.SetSeed(options.seed);
    mBot.SetSlow(options.slow);
    mMiniGamePlayers.SetSeed(options.seed);
    mMiniGamePlayers.SetSlow(options.slow);
    // The profile goes to the day bot and the minigame players only; the wardrobe player gets just
    // the seed and the pace.
    mBot.SetProfile(options.profile);
    mMiniGamePlayers.SetProfile(options.profile);
    mWardrobePlayer.SetSeed(options.seed);
    mWardrobePlayer.SetSlow(options.slow);
}

ActivityPlay::Kind ActivityPlay::KindOf(const TString& key) const
{
    // Without an activity manager, or without an info for the key, the kind is None.
    Core::ActivityManager* activities = SpaSession::GetActivities();
    const Core::ActivityInfo* info =
        activities != nullptr ? activities->FindActivityInfo(key) : nullptr;
    if (info == nullptr)
        return Kind::None;
    // The order of these checks decides the kind: an info that the day bot and a minigame player
    // both accept is played as a spa day.
    if (mBot.Accepts(*info))
        return Kind::SpaDay;
    if (mMiniGamePlayers.Find(*info) != nullptr)
        return Kind::MiniGame;
    if (mWardrobePlayer.Accepts(*info))
        return Kind::Wardrobe;
    return Kind::None;
}

std::string ActivityPlay::Refusal(const TString& key, int32_t number) const
{
    // The key in double quotes, as every refusal message shows it.
    const std::string name = std::string("\"") + key.CStr() + "\"";
    Core::ActivityManager* activities = SpaSession::GetActivities();
    switch (KindOf(key)) {
    case Kind::None:
        // None covers two cases, told apart again here: a key missing from the catalogue, and a
        // known key that no player accepts.
        if (activities == nullptr || activities->FindActivityInfo(key) == nullptr)
            return name + " is not in the catalogue";
        return "no player plays " + name;
    case Kind::SpaDay:
        return Holds(ListCatalogueDays(*activities), key, number)
                   ? std::string()
                   : name + " has no day " + std::to_string(number) + " in the catalogue";
    case Kind::MiniGame:
        return Holds(ListCatalogueMiniGameTiers(*activities), key, number)
                   ? std::string()
                   : name + " has no tier " + std::to_string(number) + " in the catalogue";
    case Kind::Wardrobe:
        // The dressing room takes only number 1; any other number is refused.
        return number == 1 ? std::string() : name + " is played without a number";
    }
    // Reached only by a Kind value outside the four cases above.
    return name + " is of no known kind";
}

DayResult ActivityPlay::Play(const TString& key, int32_t number)
{
    // Taken before the dispatch, so the wall seconds include launching the activity as well as
    // playing it.
    const auto wallStart = std::chrono::steady_clock::now();
    DayResult result;
    switch (KindOf(key)) {
    case Kind::SpaDay:
        // The spa day's result is returned as DayPlayer gives it; no wall seconds are set here.
        return PlaySpaDay(key, number);
    case Kind::MiniGame:
        result = PlayMiniGame(key, number);
        break;
    case Kind::Wardrobe:
        result = PlayWardrobe();
        break;
    case Kind::None:
        result.key = key;
        result.day = number;
        result.error = Refusal(key, number);
        break;
    }
    result.wallSeconds = SecondsSince(wallStart);
    return result;
}

DayResult ActivityPlay::PlaySpaDay(const TString& key, int32_t day)
{
    DayPlayer player(mSession, mBot);
    // Frames are asked for only when a shots folder was given; the folder and the interval go to
    // the day player.
    if (!mOptions.shots.empty())
        player.SetShots({mOptions.shots, mOptions.shotsEveryMs});
    return player.Play(key, day);
}

DayResult ActivityPlay::PlayMiniGame(const TString& key, int32_t tier)
{
    DayResult result;
    result.key = key;
    result.day = tier;
    // Tiers count from 1, but the start index passed here counts from 0, so tier 2 starts with 1.
    // The wait ends once a minigame exists; on failure StartActivity has filled the error and the
    // result goes back with only the key and the tier.
    if (!mSession.StartActivity(
            key, tier - 1, [] { return MiniGameDriver::GetMiniGame() != nullptr; }, result.error))
        return result;
    MiniGameVisit visit(mSession, mMiniGamePlayers);
    if (!mOptions.shots.empty()) {
        // For tier 2 the prefix is "<key>_tier2", so the start moment is written as
        // "<key>_tier2_start.png".
        const std::string prefix = std::string(key.CStr()) + "_tier" + std::to_string(tier);
        visit.SetShots(mOptions.shotsEveryMs,
                       [this, prefix](const std::string& moment) { Shoot(prefix, moment); });
    }
    return visit.Play();
}

DayResult ActivityPlay::PlayWardrobe()
{
    DayResult result;
    // The key is always the customize game's factory name, whatever key was asked for; the
    // result's day stays at its default.
    result.key = CustomizationMinigame::CustomizeJadeGame::kFactoryName;
    if (!mSession.StartActivity(
            result.key, 0, [] { return CustomizePlayer::GetGame() != nullptr; }, result.error))
        return result;
    WardrobeVisit visit(mSession, mWardrobePlayer);
    if (!mOptions.shots.empty()) {
        // The prefix is the bare key, with no day or tier part.
        const std::string prefix = result.key.CStr();
        visit.SetShots(mOptions.shotsEveryMs,
                       [this, prefix](const std::string& moment) { Shoot(prefix, moment); });
    }
    return visit.Play();
}

void ActivityPlay::Shoot(const std::string& prefix, const std::string& moment)
{
    // A frame that cannot be written is only reported on stderr; the play goes on.
    const std::filesystem::path file = mOptions.shots / (prefix + "_" + moment + ".png");
    if (!mSession.WriteFrame(file))
        std::fprintf(stderr, "spabot: cannot write the frame %s\n", file.c_str());
}

} // namespace YOLT::Velmora
