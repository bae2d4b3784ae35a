// The meditation minigame with a full screen of thoughts, played headless on the game's
// own content: its third tier started as the level selector starts it, the ready message
// answered, then the spawner kept at its caps (relaxing and stressing thoughts topped up
// between steps as they are eaten or die), each thought with its effects and their
// script states, nobody clicking; then played on with the game's own spawner alone.
//   - ThoughtsUpdate, ThoughtsBornInPlay: one fixed 8 ms step of the game. Goals: under
//     0.5 ms on average, and none over 0.3 ms (the median, the slowest and the count over
//     it are reported, each step timed by the main thread's own CPU clock, so that a step
//     the system preempted on a busy machine does not count as slow).
//   - the same run's memory: the resident memory once the screen has been full for the
//     whole run, above the memory at the game's front screen. Goal: under 32 MB.

#include "bench/support/BenchRun.h"
#include "engine/platform/TProcessMemory.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/minigames/meditation/ThoughtSpawner.h"
#include "tools/spabot/bot/minigames/MeditationPlayer.h"
#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/GameSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// The CPU time the calling thread has taken so far, in ms.
double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

using namespace YOLT::Velmora;
using YOLT::SpaMeditation::MeditationMiniGame;
using YOLT::SpaMeditation::ThoughtSpawner;

// The third tier (0-based 2), the most crowded.
constexpr int32_t kTier = 2;
constexpr int64_t kMostStartMs = 60000;
// No single update may take longer (a frame's time at 60 frames a second is 16 ms).
constexpr double kMostSingleUpdateMs = 0.3;

double Megabytes(TProcessMemory& memory)
{
    return static_cast<double>(memory.GetResidentBytes().value_or(0)) / (1024.0 * 1024.0);
}

class TFullScreen
{
public:
    bool Start(std::string& error)
    {
        GameSession::Options options;
        options.content = VELMORA_CONTENT_DIR;
        if (!mSession.Start(options, error))
            return false;
        // The main menu, drawn once, is what the memory is measured above.
        for (int i = 0; i < 5000 && GameSession::GetTopName().Find("wndmainmenu") < 0; ++i)
            mSession.Update();
        for (int i = 0; i < 100; ++i)
            mSession.Update();
        mFrontName = GameSession::GetTopName();
        mFrontMB = Megabytes(*mMemory);
        if (!mSession.StartActivity(
                MeditationMiniGame::kFactoryName, kTier,
                [] { return MeditationPlayer::GetGame() != nullptr; }, error))
            return false;
        DialogAnswers dialogs(mSession);
        const int64_t start = mSession.GetGameTime();
        while (MeditationPlayer::GetGame() == nullptr ||
               !MeditationPlayer::GetGame()->IsPlaying()) {
            if (mSession.GetGameTime() - start > kMostStartMs ||
                MeditationPlayer::GetGame() == nullptr) {
                error = "the meditation's play never began";
                return false;
            }
            dialogs.Answer(mSession.GetGameTime());
            mSession.Update();
        }
        mGame = MeditationPlayer::GetGame();
        mAtPlayMB = Megabytes(*mMemory) - mFrontMB;
        TopUp();
        return true;
    }

    // Both lists back at their caps.
    void TopUp()
    {
        ThoughtSpawner& spawner = mGame->GetSpawner();
        for (int tries = 0; tries < 100 && static_cast<int32_t>(spawner.GetRelaxing().size()) <
                                               spawner.GetRelaxingCap();
             ++tries)
            spawner.AddRelaxingThought(mGame->GetRelaxingParams());
        for (int tries = 0; tries < 100 && static_cast<int32_t>(spawner.GetStressing().size()) <
                                               spawner.GetStressingCap();
             ++tries)
            spawner.AddStressingThought(mGame->GetStressingParams(), false);
    }
    bool Step()
    {
        return mSession.Update() && MeditationPlayer::GetGame() == mGame && mGame->IsPlaying();
    }
    const MeditationMiniGame& Game() const { return *mGame; }
    double AboveFrontMB() { return Megabytes(*mMemory) - mFrontMB; }
    // Above the front screen when the play began, before the screen filled.
    double AtPlayMB() const { return mAtPlayMB; }
    const TString& FrontName() const { return mFrontName; }

private:
    std::unique_ptr<TProcessMemory> mMemory = TProcessMemory::Create();
    GameSession mSession;
    MeditationMiniGame* mGame = nullptr;
    double mFrontMB = 0.0;
    double mAtPlayMB = 0.0;
    TString mFrontName;
};

std::unique_ptr<TFullScreen> gScreen;

// Steps the play state.max_iterations times, each step timed, the screen topped up before
// each when topUp is set; reports the steps' times and the memory.
void TimeSteps(benchmark::State& state, bool topUp)
{
    if (!gScreen) {
        gScreen = std::make_unique<TFullScreen>();
        std::string error;
        if (!gScreen->Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    double most = 0.0;
    int64_t steps = 0;
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        state.PauseTiming();
        if (topUp)
            gScreen->TopUp();
        if (++steps % 500 == 0)
            most = std::max(most, gScreen->AboveFrontMB());
        state.ResumeTiming();
        const double start = ThreadMs();
        const bool stepped = gScreen->Step();
        times.push_back(ThreadMs() - start);
        if (!stepped) {
            state.SkipWithError("the play ended");
            break;
        }
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median ms"] = times[times.size() / 2];
        state.counters["slowest ms"] = times.back();
        state.counters["updates over 0.3 ms"] = static_cast<double>(
            times.end() - std::upper_bound(times.begin(), times.end(), kMostSingleUpdateMs));
    }
    most = std::max(most, gScreen->AboveFrontMB());
    const ThoughtSpawner& spawner = const_cast<MeditationMiniGame&>(gScreen->Game()).GetSpawner();
    state.counters["relaxing"] = static_cast<double>(spawner.GetRelaxing().size());
    state.counters["stressing"] = static_cast<double>(spawner.GetStressing().size());
    state.counters["MB above front"] = most;
    state.counters["MB above front at play start"] = gScreen->AtPlayMB();
    std::printf("  (the front screen measured: %s)\n", gScreen->FrontName().CStr());
    SetGoal(state, "one update under 0.5 ms, none over 0.3 ms; memory under 32 MB above the front "
                   "screen");
}

// The screen kept full: every thought's update, drawing and effects, no births.
void BM_ThoughtsUpdate(benchmark::State& state)
{
    TimeSteps(state, true);
}
BENCHMARK(BM_ThoughtsUpdate)->Unit(benchmark::kMillisecond)->Iterations(4000);

// Then the game's own spawner alone: thoughts are born inside the steps, as in play (a
// cluster of them at once now and then), while the eaten and the old die.
void BM_ThoughtsBornInPlay(benchmark::State& state)
{
    TimeSteps(state, false);
}
BENCHMARK(BM_ThoughtsBornInPlay)->Unit(benchmark::kMillisecond)->Iterations(4000);

} // namespace

// The game ends before the program's static objects go.
int main(int argc, char** argv)
{
    const int code = RunBenchmarks(argc, argv);
    gScreen.reset();
    return code;
}
