// The spa on a busy day, played headless on the game's own content by the spa bot as the
// balance table plays it: the grand salon's last day (spa10, day 5), its room full once
// ten customers are in and most stations serve one (their working overlays and particles
// on, the HUD's score bar moving).
//   - GameUpdate: one fixed 8 ms step of the game (the bot plays without frames; its
//     turns between steps are not timed). Goal: under 0.3 ms.
//   - Frame: one frame of that day (the room, its people, the HUD, the particles, the
//     present). Goal: under 3 ms on one core.
//   - GameUpdateCrowd: the same step with 10, 100, 300 and 1000 passers-by more in the
//     room (topped up between steps as they walk out), as a crowd the scripts and the
//     people's updates must carry. Goals: under 1 ms with 300 more; and the step linear in
//     the people: the cost of each person more (the slope from the crowd before, printed
//     in microseconds of the main thread's own CPU time, so that a busy machine does not
//     bend it) at most twice the slope from +10 to +100.
//   - BotDay (first, in a process that has run no game yet): the bot plays a whole day
//     from the loading screen to its results; the figures are the wall time for five
//     minutes of game time (goal: under 3 s) and the highest resident memory sampled
//     every second of game time (goal: under 128 MB).

#include "bench/support/BenchRun.h"
#include "engine/platform/TProcessMemory.h"
#include "game/spa/arrivals/LevelSpawnSite.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/BotHands.h"
#include "tools/spabot/bot/day/DayPlayer.h"
#include "tools/spabot/bot/day/ShopVisit.h"
#include "tools/spabot/bot/day/SpaBot.h"
#include "tools/support/session/DialogAnswers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace YOLT::Velmora;

constexpr const char* kLevel = "spa10";
constexpr int32_t kDay = 5;
constexpr size_t kBusyCustomers = 10;
// The room gets this long to fill.
constexpr int64_t kMostFillMs = 200000;

size_t BusyStations(const BaseLevel& level)
{
    return static_cast<size_t>(
        std::count_if(level.GetStations().begin(), level.GetStations().end(),
                      [](const Station* station) { return station->GetCustomer() != nullptr; }));
}

// The busy day, started once for the update and frame figures.
class TBusyDay
{
public:
    bool Start(std::string& error)
    {
        SpaSession::Options options;
        options.content = VELMORA_CONTENT_DIR;
        if (!mSession.Start(options, error) || !mSession.StartDay(kLevel, kDay, error))
            return false;
        DialogAnswers dialogs(mSession);
        if (!ShopVisit(mSession, dialogs).Play(error))
            return false;
        mLevel = SpaSession::GetLevel();
        if (mLevel == nullptr) {
            error = "the day's level did not start";
            return false;
        }
        mHands = std::make_unique<BotHands>(mSession);
        const int64_t start = mSession.GetGameTime();
        while (mLevel->GetCustomers().size() < kBusyCustomers ||
               BusyStations(*mLevel) * 2 < mLevel->GetStations().size()) {
            if (mSession.GetGameTime() - start > kMostFillMs) {
                error = "the room never filled";
                return false;
            }
            if (!dialogs.Answer(mSession.GetGameTime()))
                Turn();
            mSession.Update();
        }
        return true;
    }

    // The bot's turn while the day runs (a player between steps).
    void Turn()
    {
        if (SpaSession::IsGameOnTop() && mLevel->IsRunning())
            mBot.Play(*mLevel, *mHands, mSession.GetGameTime());
    }
    // Passers-by brought in until the main layer holds entities (draws that bring nobody
    // count as tries too).
    void AddPassersBy(size_t entities)
    {
        LevelSpawnSite site(*mLevel);
        YOLT::Core::Entity& layer = mLevel->GetMainLayer();
        for (int tries = 0; layer.GetChildCount() < entities && tries < 4000; ++tries)
            mLevel->GetVisitorSpawner().Spawn(site);
    }
    size_t MainLayerCount() { return mLevel->GetMainLayer().GetChildCount(); }
    // One game step; no frame is drawn.
    bool Step() { return mSession.Update() && SpaSession::GetLevel() == mLevel; }
    bool Frame() { return mSession.DrawFrame(); }
    const BaseLevel& Level() const { return *mLevel; }

private:
    SpaSession mSession;
    SpaBot mBot = SpaBot::MakeFull();
    std::unique_ptr<BotHands> mHands;
    BaseLevel* mLevel = nullptr;
};

// One game runs in a process at a time: the bot's day comes first, with its own session,
// then the busy day lives from the first benchmark that asks for it to the end.
std::unique_ptr<TBusyDay> gBusyDay;

TBusyDay* BusyDay(benchmark::State& state)
{
    std::unique_ptr<TBusyDay>& day = gBusyDay;
    static std::string error;
    if (day == nullptr && error.empty()) {
        day = std::make_unique<TBusyDay>();
        if (!day->Start(error))
            day.reset();
    }
    if (day == nullptr)
        state.SkipWithError(error.c_str());
    return day.get();
}

void Describe(benchmark::State& state, const TBusyDay& day)
{
    state.counters["customers"] = static_cast<double>(day.Level().GetCustomers().size());
    state.counters["busy stations"] = static_cast<double>(BusyStations(day.Level()));
    state.counters["stations"] = static_cast<double>(day.Level().GetStations().size());
}

void BM_BotDay(benchmark::State& state)
{
    std::unique_ptr<TProcessMemory> memory = TProcessMemory::Create();
    for (auto _ : state) {
        SpaSession session;
        SpaSession::Options options;
        options.content = VELMORA_CONTENT_DIR;
        std::string error;
        if (!session.Start(options, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        SpaBot bot = SpaBot::MakeFull();
        DayPlayer player(session, bot);
        double peak = 0.0;
        player.SetWatch(1000, [&] {
            peak = std::max(peak, static_cast<double>(memory->GetResidentBytes().value_or(0)));
        });
        const DayResult result = player.Play(kLevel, kDay);
        if (!result.finished) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        state.SetIterationTime(result.wallSeconds);
        state.counters["s per 5 min of play"] =
            result.wallSeconds * 300000.0 / static_cast<double>(result.gameMs);
        state.counters["game s"] = static_cast<double>(result.gameMs) / 1000.0;
        state.counters["peak MB"] = peak / (1024.0 * 1024.0);
    }
    SetGoal(state, "under 3 s for five minutes of play; peak resident memory under 128 MB");
}
BENCHMARK(BM_BotDay)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

void BM_GameUpdate(benchmark::State& state)
{
    TBusyDay* day = BusyDay(state);
    if (day == nullptr)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        day->Turn();
        state.ResumeTiming();
        if (!day->Step()) {
            state.SkipWithError("the day ended");
            break;
        }
    }
    Describe(state, *day);
    SetGoal(state, "under 0.3 ms");
}
BENCHMARK(BM_GameUpdate)->Unit(benchmark::kMillisecond)->Iterations(2500);

void BM_Frame(benchmark::State& state)
{
    TBusyDay* day = BusyDay(state);
    if (day == nullptr)
        return;
    for (auto _ : state) {
        // Two game steps (16 ms, a frame's time at 60 frames a second) between frames.
        state.PauseTiming();
        day->Turn();
        const bool running = day->Step() && day->Step();
        state.ResumeTiming();
        if (!running) {
            state.SkipWithError("the day ended");
            break;
        }
        if (!day->Frame()) {
            state.SkipWithError("no frame was drawn");
            break;
        }
    }
    Describe(state, *day);
    SetGoal(state, "under 3 ms on one core");
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The mean step of each crowd measured so far in this run (ms), for the slopes.
std::map<size_t, double>& CrowdMeans()
{
    static std::map<size_t, double> means;
    return means;
}

constexpr double kMostSlopeRatio = 2.0;

void BM_GameUpdateCrowd(benchmark::State& state)
{
    TBusyDay* day = BusyDay(state);
    if (day == nullptr)
        return;
    const size_t crowd = static_cast<size_t>(state.range(0));
    // The room's own entities, counted before the first crowd: the passers-by a smaller
    // crowd left behind are part of the next one, not of the room.
    static const size_t own = day->MainLayerCount();
    double totalMs = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        day->Turn();
        day->AddPassersBy(own + crowd);
        state.ResumeTiming();
        timespec start{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        const bool stepped = day->Step();
        timespec end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        totalMs += static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                   static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
        ++steps;
        if (!stepped) {
            state.SkipWithError("the day ended");
            break;
        }
    }
    Describe(state, *day);
    state.counters["entities"] = static_cast<double>(day->MainLayerCount());
    std::map<size_t, double>& means = CrowdMeans();
    const double mean = steps > 0 ? totalMs / static_cast<double>(steps) : 0.0;
    const auto before = means.lower_bound(crowd);
    if (before != means.begin()) {
        const auto previous = std::prev(before);
        const double slope =
            (mean - previous->second) * 1000.0 / static_cast<double>(crowd - previous->first);
        state.counters["us per person more"] = slope;
        const auto first = means.begin();
        if (std::next(first) != means.end() && previous != first) {
            const auto second = std::next(first);
            const double firstSlope = (second->second - first->second) * 1000.0 /
                                      static_cast<double>(second->first - first->first);
            if (firstSlope > 0.0)
                state.counters["slope against the first"] = slope / firstSlope;
        }
        std::printf("  +%zu to +%zu people: %.3f us a person more\n", previous->first, crowd,
                    slope);
    }
    means[crowd] = mean;
    char goal[160];
    std::snprintf(goal, sizeof goal,
                  "%slinear: each person more costs at most %g times the slope from +10 to "
                  "+100",
                  crowd == 300 ? "under 1 ms; " : "", kMostSlopeRatio);
    SetGoal(state, goal);
}
BENCHMARK(BM_GameUpdateCrowd)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1000);

} // namespace

// The busy day's game ends before the program's static objects go.
int main(int argc, char** argv)
{
    const int code = RunBenchmarks(argc, argv);
    gBusyDay.reset();
    return code;
}
