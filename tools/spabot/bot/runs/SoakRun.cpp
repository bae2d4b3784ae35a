/*
 * Runs the game for a set wall-clock time. Each turn plays a full spa day with a SpaBot and then
 * one minigame tier, and a line is printed for each wall minute with memory, frame times and
 * counts. Run lists the days and tiers from the catalogue, interleaves them and cycles through
 * both lists. A failure is counted and restarts the session. The players call Watch every kFrameMs
 * of game time, and Watch prints the minutes that have come due. The log is read for problem lines
 * each minute, before each restart and at the end. The exit code is 0 only with no failures and no
 * log problems.
 */
#include "tools/spabot/bot/runs/SoakRun.h"

#include "engine/platform/TProcessMemory.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "tools/spabot/bot/common/DayResult.h"
#include "tools/spabot/bot/common/FramedPlayer.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"
#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/MiniGameDriver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

namespace YOLT::Velmora {

namespace {

// The buttons that close a minigame's results window, as its player presses them.
constexpr std::array<const char*, 3> kLeaveButtons = {"btnOk", "btnContinue", "btnFinish"};
// The problem lines of the log shown as they come; the rest are counted.
constexpr int64_t kMostLogLinesShown = 50;
// Game time a minigame's results window takes to close and leave.
constexpr int64_t kMostLeaveMs = 20000;

// Days (or tiers) ordered by their number first, keeping the catalogue's order among
// the same number: the first day of every spa, then the second of every spa, ...
std::vector<CatalogueDay> Interleaved(std::vector<CatalogueDay> days)
{
    // stable_sort keeps the catalogue order among equal numbers: spa1 day1, spa1 day2, spa2 day1,
    // spa2 day2 become spa1 day1, spa2 day1, spa1 day2, spa2 day2.
    std::stable_sort(days.begin(), days.end(),
                     [](const CatalogueDay& a, const CatalogueDay& b) { return a.day < b.day; });
    return days;
}

size_t CountKeys(const std::vector<CatalogueDay>& days)
{
    // Counts distinct keys: three spas of four days each give 3.
    std::set<std::string> keys;
    for (const CatalogueDay& day : days)
        keys.insert(day.key.CStr());
    return keys.size();
}

} // namespace

SoakRun::SoakRun(Options options) : mOptions(std::move(options)), mMemory(TProcessMemory::Create())
{
}

SoakRun::~SoakRun()
{
    // A session that failed to start has already been reset, so only a running one is stopped.
    if (mSession)
        mSession->Stop();
}

double SoakRun::WallMinutes() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count() / 60.0;
}

double SoakRun::ResidentMegabytes() const
{
    const std::optional<uint64_t> bytes = mMemory ? mMemory->GetResidentBytes() : std::nullopt;
    // -1 marks a resident size that could not be read, either because there is no memory probe or
    // because it gave no answer.
    return bytes ? static_cast<double>(*bytes) / (1024.0 * 1024.0) : -1.0;
}

bool SoakRun::StartSession()
{
    if (mSession) {
        // The old session's log is read before it stops, so its last problem lines are still
        // counted.
        ReadLog();
        mSession->Stop();
        mSession.reset();
    }
    mSession = std::make_unique<SpaSession>();
    SpaSession::Options start;
    start.content = mOptions.content;
    start.data = mOptions.data;
    start.seed = mOptions.seed;
    std::string error;
    if (!mSession->Start(start, error)) {
        std::printf("soak: the game did not start: %s\n", error.c_str());
        // A failed start leaves mSession empty, and Run ends with 1.
        mSession.reset();
        return false;
    }
    return true;
}

void SoakRun::ReadLog()
{
    if (!mSession)
        return;
    for (const std::string& line : mLog.ReadNew(mSession->LogFile())) {
        // Every new problem line is counted, but only the first kMostLogLinesShown (50) of the
        // whole run are printed.
        if (++mLogLinesShown <= kMostLogLinesShown)
            std::printf("  log: %s\n", line.c_str());
    }
}

void SoakRun::PrintMinute()
{
    ReadLog();
    const FrameTimer::Stretch stretch = mFrames.TakeStretch();
    // The errors column adds the bot's failures to the log's problem lines.
    std::printf("minute %4lld  rss %7.1f MB  frames %6lld  mean %6.2f ms  max %7.2f ms  "
                "days %4lld  games %4lld  errors %lld\n",
                static_cast<long long>(mMinute), ResidentMegabytes(),
                static_cast<long long>(stretch.frames), stretch.meanMs, stretch.longestMs,
                static_cast<long long>(mDaysPlayed), static_cast<long long>(mGamesPlayed),
                static_cast<long long>(mFailures + mLog.GetProblemCount()));
    std::fflush(stdout);
}

void SoakRun::Watch()
{
    if (mSession)
        mFrames.Draw(*mSession);
    // A while, not an if: when more than a minute of wall time passes between two calls, each
    // missed minute gets its own line. At 3.2 minutes with mMinute 1, minutes 2 and 3 are printed.
    while (WallMinutes() >= static_cast<double>(mMinute + 1)) {
        ++mMinute;
        PrintMinute();
    }
}

void SoakRun::Fail(const CatalogueDay& what, const std::string& error)
{
    ++mFailures;
    std::printf("  FAILED %s %d: %s\n", what.key.CStr(), what.day, error.c_str());
    std::fflush(stdout);
}

bool SoakRun::PlayDay(const CatalogueDay& day)
{
    // Each day gets a newly made bot, seeded with the run's seed.
    SpaBot bot = SpaBot::MakeFull();
    bot.SetSeed(mOptions.seed);
    DayPlayer player(*mSession, bot);
    player.SetWatch(kFrameMs, [this] { Watch(); });
    const DayResult result = player.Play(day.key, day.day);
    if (!result.finished || !result.error.empty()) {
        // An unfinished day's reason gets "not finished: " in front; a finished day with an error
        // fails with that error alone.
        Fail(day, result.finished ? result.error : "not finished: " + result.error);
        return false;
    }
    ++mDaysPlayed;
    return true;
}

bool SoakRun::LeaveMiniGame(std::string& error)
{
    DialogAnswers answers(*mSession);
    // Each step answers dialogs, presses the first of kLeaveButtons shown on top, then updates.
    // The minigame counts as left once none runs, within kMostLeaveMs (20000) of game time.
    for (int64_t waited = 0; waited < kMostLeaveMs; waited += SpaSession::kStepMs) {
        if (MiniGameDriver::GetMiniGame() == nullptr)
            return true;
        answers.Answer(mSession->GetGameTime());
        for (const char* name : kLeaveButtons) {
            if (TWindow* button = SpaSession::FindShownOnTop(name)) {
                mSession->Click(*button);
                break;
            }
        }
        if (!mSession->Update()) {
            error = "the game's loop ended after the results";
            return false;
        }
    }
    error = "the minigame stayed after its results";
    return false;
}

bool SoakRun::PlayMiniGame(const CatalogueDay& tier)
{
    const Core::ActivityInfo* info = SpaSession::GetActivities()->FindActivityInfo(tier.key);
    MiniGamePlayers players;
    // A tier whose activity info or player is not found fails before anything starts.
    ActivityPlayer* chosen = info != nullptr ? players.Find(*info) : nullptr;
    if (chosen == nullptr) {
        Fail(tier, "no player plays it");
        return false;
    }
    chosen->SetSeed(mOptions.seed);
    std::string error;
    // Catalogue tiers count from 1 and StartActivity takes tier.day - 1, so tier 1 starts as 0;
    // the start waits until a minigame runs.
    if (!mSession->StartActivity(
            tier.key, tier.day - 1, [] { return MiniGameDriver::GetMiniGame() != nullptr; },
            error)) {
        Fail(tier, error);
        return false;
    }
    // The wrapper makes Watch run every kFrameMs of game time while the minigame plays.
    FramedPlayer framed(*chosen, kFrameMs, [this] { Watch(); });
    const ActivityResult result = MiniGameDriver(*mSession, framed).Play();
    if (!result.finished) {
        Fail(tier, "not finished: " + result.error);
        return false;
    }
    if (!LeaveMiniGame(error)) {
        Fail(tier, error);
        return false;
    }
    ++mGamesPlayed;
    return true;
}

int SoakRun::Run()
{
    mStart = std::chrono::steady_clock::now();
    if (!StartSession())
        return 1;
    mDays = Interleaved(ListCatalogueDays(*SpaSession::GetActivities()));
    mTiers = Interleaved(ListCatalogueMiniGameTiers(*SpaSession::GetActivities()));
    if (mDays.empty() || mTiers.empty()) {
        std::printf("soak: the catalogue has no spa day or no minigame\n");
        return 1;
    }
    // A round: a day of every spa, each followed by a minigame, and every minigame once.
    const size_t round = std::max(CountKeys(mDays), CountKeys(mTiers));
    std::printf("soak: %.1f minutes; a round is %zu days and %zu minigames, of %zu days and "
                "%zu tiers; a frame every %lld ms of game time\n",
                mOptions.minutes, round, round, mDays.size(), mTiers.size(),
                static_cast<long long>(kFrameMs));
    std::fflush(stdout);
    // Days and tiers cycle on their own: with 8 days and 12 tiers, turn 10 plays the day at index
    // 2 and the tier at index 10.
    for (size_t turn = 0; WallMinutes() < mOptions.minutes; ++turn) {
        if (!mSession && !StartSession())
            return 1;
        const CatalogueDay& day = mDays[turn % mDays.size()];
        const CatalogueDay& tier = mTiers[turn % mTiers.size()];
        // A failed day skips its minigame, and either failure restarts the session so the next
        // turn starts afresh.
        if (!PlayDay(day) || !PlayMiniGame(tier)) {
            if (!StartSession())
                return 1;
        }
        Watch();
        // Memory is sampled once as the first round ends, then tracked at its highest after that,
        // so the last line shows growth past the first round.
        if (turn + 1 == round)
            mFirstRoundMb = ResidentMegabytes();
        else if (turn + 1 > round)
            mHighestAfterMb = std::max(mHighestAfterMb, ResidentMegabytes());
    }
    ReadLog();
    const FrameTimer::Stretch last = mFrames.TakeStretch();
    std::printf("end   %6.2f min  rss %7.1f MB  frames %lld (last stretch %lld, mean %.2f ms, "
                "max %.2f ms)  days %lld  games %lld  failed %lld  log problems %lld\n",
                WallMinutes(), ResidentMegabytes(),
                static_cast<long long>(mFrames.GetTotalFrames()),
                static_cast<long long>(last.frames), last.meanMs, last.longestMs,
                static_cast<long long>(mDaysPlayed), static_cast<long long>(mGamesPlayed),
                static_cast<long long>(mFailures), static_cast<long long>(mLog.GetProblemCount()));
    // The comparison is printed only when the first round's reading is valid and a later turn
    // raised the highest reading above 0.
    if (mFirstRoundMb >= 0.0 && mHighestAfterMb > 0.0)
        std::printf("memory: %.1f MB after the first round, at most %.1f MB after it (%+.1f MB)\n",
                    mFirstRoundMb, mHighestAfterMb, mHighestAfterMb - mFirstRoundMb);
    else
        std::printf("memory: no round after the first\n");
    std::fflush(stdout);
    return mFailures == 0 && mLog.GetProblemCount() == 0 ? 0 : 1;
}

} // namespace YOLT::Velmora
