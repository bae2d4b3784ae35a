/*
 * Plays the given days, minigames or whole journey from a second thread that advances one
 * game-loop turn at a time. OnTurn starts Play on the baton at the first turn and hands over a
 * turn at every call; the session's host takes its next turn from the same baton and its clock
 * from the platform timer. Play first waits for the catalogue and lets Refusal check every entry,
 * quitting the game on a refusal; otherwise it plays the journey, the meditation tiers, or each
 * day and minigame in order. Between entries it pumps session.Update until the game reaches the
 * state the next step needs. Outcomes go to standard output as flushed lines.
 */
#include "tools/windowplayer/WindowPlayer.h"

#include "engine/foundation/app/TPlatform.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tools/spabot/bot/common/DayResult.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/spabot/bot/minigames/MeditationPlayer.h"
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"
#include "tools/spabot/bot/minigames/MixerPlayer.h"
#include "tools/spabot/bot/minigames/SandalwoodPlayer.h"
#include "tools/spabot/bot/runs/ActivityPlay.h"
#include "tools/spabot/bot/runs/Journey.h"
#include "tools/spabot/bot/runs/JourneyLine.h"
#include "tools/support/session/MiniGameDriver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace YOLT::Velmora {

namespace {

// The level selector's button of the first level's first day.
constexpr const char* kFirstDayButton = "btn_0_0";

bool IsDayRunning()
{
    // The shop's upgrade activity counts as running too, so the waits cover it as well as the
    // day's level.
    return SpaSession::GetLevel() != nullptr || UpgradeActivity::GetCurrent() != nullptr;
}

void Report(const DayResult& result)
{
    // "spa1 day 1" for a day; the key alone for a minigame, whose day is 0.
    const TString what =
        result.day > 0 ? TString::Printf("%s day %d", result.key.CStr(), result.day) : result.key;
    // A finished result with an error still reports as not finished; an unfinished one without an
    // error says "no results".
    if (result.finished && result.error.empty()) {
        std::printf("player: %s: finished, score %.0f (goal %.0f, expert %.0f), rank %d\n",
                    what.CStr(), result.score, result.minimumScore, result.expertScore,
                    result.rank);
    } else {
        std::printf("player: %s: not finished: %s\n", what.CStr(),
                    result.error.empty() ? "no results" : result.error.c_str());
    }
    // Flushed at once so whoever reads the pipe sees each line as it happens.
    std::fflush(stdout);
}

bool IsSelectorOpen()
{
    return SpaSession::FindShownOnTop(kFirstDayButton) != nullptr;
}

// The player's record as the game holds it: its name, the first level's days won and
// the money.
void ReportRecord()
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    // Without a game instance nothing is printed.
    if (game == nullptr)
        return;
    const Core::GameUserData& record = game->GetUserData();
    int won = 0;
    // Counts the first level's days 0..4 whose state is at least kPassed; two passed days print "2
    // days".
    for (int day = 0; day < 5; ++day)
        won += record.GetSublevelState(0, day) >= Core::GameUserData::kPassed ? 1 : 0;
    std::printf("player: record of %s: %d days of the first level won, money %.0f\n",
                Core::UserManager::Instance().GetCurrentUser().CStr(), won, record.GetMoney());
    std::fflush(stdout);
}

// The meditation played by its player once it runs (launched by the person or script at
// the window, or by the developer start): a line at every fifth click and one for what it
// came to.
void PlayMeditation(SpaSession& session, const WindowPlayer::Day& day, uint32_t seed, bool slow)
{
    MeditationPlayer player;
    player.SetSeed(seed);
    player.SetSlow(slow);
    // Prints at clicks 5, 10, 15 and so on.
    player.SetClickReport([](int clicks) {
        if (clicks % 5 == 0) {
            std::printf("player: %s: click %d\n", SpaMeditation::MeditationMiniGame::kFactoryName,
                        clicks);
            std::fflush(stdout);
        }
    });
    const ActivityResult result = MiniGameDriver(session, player).Play();
    if (result.finished)
        std::printf("player: %s tier %d: finished, relaxed level %.0f (target %.0f), rank %d\n",
                    day.key.CStr(), day.number, result.score, result.minimumScore, result.rank);
    else
        std::printf("player: %s tier %d: not finished: %s\n", day.key.CStr(), day.number,
                    result.error.c_str());
    std::fflush(stdout);
}

} // namespace

void WindowPlayer::OnTurn()
{
    if (!mStarted) {
        // Set before Start, so Play is started only once; every later turn only hands over.
        mStarted = true;
        mBaton.Start([this] { Play(); });
    }
    mBaton.PlayTurn();
}

void WindowPlayer::OnLoopEnd()
{
    mBaton.End();
}

void WindowPlayer::Play()
{
    SpaSession session;
    GameSession::Host host;
    // The session takes its turns from the baton; its clock is the platform's timer, or 0 when
    // there is no platform.
    host.nextTurn = [this] { return mBaton.NextTurn(); };
    host.now = [] {
        TPlatform* platform = TPlatform::GetInstance();
        return platform != nullptr ? int64_t{platform->GetTimer()} : int64_t{0};
    };
    session.Attach(std::move(host));
    // Refusal also returns empty when the session stops updating before the catalogue appears.
    const std::string refusal = Refusal(session);
    if (!refusal.empty()) {
        std::fprintf(stderr, "windowplayer: %s\n", refusal.c_str());
        // Atomic because Refused() reads it on the main thread while it is set here on the
        // player's thread.
        mRefused = true;
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->PostQuitMessage(1);
        return;
    }
    if (mJourney.on) {
        PlayJourney(session);
        return;
    }
    // Meditation mode depends on the first entry's key alone; every entry is then played as a
    // meditation tier.
    if (!mDays.empty() &&
        mDays.front().key == TString(SpaMeditation::MeditationMiniGame::kFactoryName)) {
        for (const Day& day : mDays)
            PlayMeditation(session, day, mSeed, mSlow);
        std::printf("player: done\n");
        std::fflush(stdout);
        return;
    }
    SpaBot bot = SpaBot::MakeFull();
    bot.SetSeed(mSeed);
    bot.SetSlow(mSlow);
    // The record as the level selector first shows it.
    while (!IsSelectorOpen()) {
        if (!session.Update())
            return;
    }
    ReportRecord();
    for (const Day& day : mDays) {
        if (day.number == 0) {
            // False means the session stopped updating, so Play ends without "done".
            if (!PlayMiniGame(session, day))
                return;
            ReportRecord();
            continue;
        }
        // Each day waits for its own launch from the window.
        while (!IsDayRunning()) {
            if (!session.Update())
                return;
        }
        DayPlayer player(session, bot);
        if (day.pause) {
            player.SetPauseOnceEarning([&day] {
                std::printf("player: %s day %d: paused\n", day.key.CStr(), day.number);
                std::fflush(stdout);
            });
        }
        Report(player.PlayStarted(day.key, day.number));
        // The results' Continue leads back; the next day waits for its own launch.
        while (IsDayRunning()) {
            if (!session.Update())
                return;
        }
        ReportRecord();
    }
    std::printf("player: done\n");
    std::fflush(stdout);
}

std::string WindowPlayer::Refusal(SpaSession& session) const
{
    // Waits for the catalogue; if the session stops first, this returns empty and refuses nothing.
    while (SpaSession::GetActivities() == nullptr) {
        if (!session.Update())
            return std::string();
    }
    const ActivityPlay play(session, ActivityPlay::Options{});
    const TString meditation(SpaMeditation::MeditationMiniGame::kFactoryName);
    for (const Day& day : mDays) {
        const std::string what =
            std::string(day.key.CStr()) + (day.number > 0 ? " " + std::to_string(day.number) : "");
        const ActivityPlay::Kind kind = play.KindOf(day.key);
        // A minigame, with number 0, is checked as day 1.
        std::string why = play.Refusal(day.key, day.number > 0 ? day.number : 1);
        // Beyond the catalogue's own checks, number 0 must name a minigame, and a positive number
        // a spa day unless the key is the meditation, whose numbers are tiers.
        if (why.empty() && day.number == 0 && kind != ActivityPlay::Kind::MiniGame)
            why = "\"" + std::string(day.key.CStr()) + "\" is no minigame";
        else if (why.empty() && day.number > 0 && kind != ActivityPlay::Kind::SpaDay &&
                 day.key != meditation)
            why = "\"" + std::string(day.key.CStr()) + "\" has no days (--minigame plays it)";
        // Only the first refusal is returned.
        if (!why.empty())
            return "cannot play " + what + ": " + why;
    }
    return std::string();
}

void WindowPlayer::PlayJourney(SpaSession& session)
{
    SpaBot bot = SpaBot::MakeFull();
    bot.SetSeed(mSeed);
    bot.SetSlow(mSlow);
    MiniGamePlayers players;
    players.SetSeed(mSeed);
    players.SetSlow(mSlow);
    Journey journey(session, bot, players);
    // 0 plays to the ending.
    journey.SetDayLimit(static_cast<int>(mJourney.days));
    journey.SetReport([](const DayResult& result) {
        std::printf("player: %s\n", JourneyLine(result).c_str());
        std::fflush(stdout);
    });
    if (!mJourney.shots.empty()) {
        // Set only when a screenshot folder is given; a failed command changes only the line's
        // suffix.
        journey.SetMoment([this](const std::string& name) {
            // The game waits for the player's turn meanwhile: the screen shows the frame
            // the moment came in.
            const std::filesystem::path file = mJourney.shots / (name + ".png");
            const std::string command = "import -window root '" + file.string() + "'";
            const int code = std::system(command.c_str());
            std::printf("player: moment %s%s\n", name.c_str(), code == 0 ? "" : " (no screenshot)");
            std::fflush(stdout);
        });
    }
    std::string error;
    // "done" follows both a stall and the ending.
    if (!journey.Play(error))
        std::printf("player: the journey stalled: %s\n", error.c_str());
    else if (!journey.GetEnding().empty())
        std::printf("player: ending: %s\n", journey.GetEnding().c_str());
    std::printf("player: done\n");
    std::fflush(stdout);
}

bool WindowPlayer::PlayMiniGame(GameSession& session, const Day& day)
{
    // Waits for the launched minigame to appear.
    while (MiniGameDriver::GetMiniGame() == nullptr) {
        if (!session.Update())
            return false;
    }
    // The player of the minigame that runs (the driver checks that it takes it).
    MixerPlayer mixer;
    MeditationPlayer meditation;
    SandalwoodPlayer sandalwood;
    // The Mixer's player unless the sandalwood or meditation game is the one running.
    ActivityPlayer* player = &mixer;
    if (SandalwoodPlayer::GetGame() != nullptr)
        player = &sandalwood;
    else if (MeditationPlayer::GetGame() != nullptr)
        player = &meditation;
    player->SetSeed(mSeed);
    player->SetSlow(mSlow);
    DayResult result;
    result.key = day.key;
    result.day = 0;
    // Assigns only the ActivityResult part, so the key and day set just above stay.
    static_cast<ActivityResult&>(result) = MiniGameDriver(session, *player).Play();
    Report(result);
    // The results' button closes them; the next entry waits for its own launch.
    while (MiniGameDriver::GetMiniGame() != nullptr) {
        if (!session.Update())
            return false;
    }
    return true;
}

} // namespace YOLT::Velmora
