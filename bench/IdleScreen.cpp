// What the game costs while its screen does not change: build/release's velmora as a
// child process on an X server of the benchmark's own with SDL's X11 driver, measured
// from outside for 10 s once its first frame has been shown and it has had a moment to
// settle. The screens:
//   - FrontEndIdle: the first start, the name request over the title screen (the dialog
//     flow waiting for the player);
//   - DayBehindStory: a spa day opened by the developer start, standing still behind the
//     story dialog that opens the day (as a paused day stands behind its pause window);
//   - TitleScreen: the title screen with a player, its foam bubbles rising, stepped as
//     often as a bubble moves about a pixel;
//   - ShopIdle: the shop between days (the purchase mode, where the player buys
//     upgrades) waiting for the player, its upgrade arrow bobbing; a new player's second
//     day of the first spa opens it (the developer start), as it opens before every day
//     with an upgrade on sale.
// Reported: the CPU share of one core the whole process took (every thread, timed by
// the scheduler in nanoseconds), the wake-ups per second of its main thread and of all
// its threads (the times a thread waited and was woken again, from /proc), and the exit
// code when it is then asked to end as the system asks (it must end as the Quit button
// ends it, with 0). SDL's dummy driver polls every millisecond inside its wait, so the
// figures are only meaningful under Xvfb; the label names the driver.

#include "bench/support/BenchRun.h"
#include "bench/support/TGameProcess.h"
#include "bench/support/TTempFolder.h"
#include "bench/support/UnderXvfb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/types.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int kPatienceMs = 30000;
constexpr auto kSettle = std::chrono::seconds(2);
constexpr auto kDaySettle = std::chrono::seconds(12);
constexpr auto kMeasured = std::chrono::seconds(10);

// Each thread's time on a CPU so far, in nanoseconds, from its schedstat line. The
// utime and stime of the stat line are sampled at the scheduler's tick, 100 times a
// second: a game that runs a third of a millisecond a frame then reads anywhere from half
// to one and a quarter times its real share over the 10 s measured.
std::map<std::string, double> CpuTimes(pid_t pid)
{
    std::map<std::string, double> times;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            times[task.path().filename().string()] = onCpu;
    }
    return times;
}

// The CPU time the process took between two readings, in seconds: a thread started
// meanwhile counts whole; one that ended meanwhile is left out.
double CpuSecondsBetween(const std::map<std::string, double>& start,
                         const std::map<std::string, double>& end)
{
    double nanoseconds = 0;
    for (const auto& [thread, onCpu] : end) {
        const auto before = start.find(thread);
        nanoseconds += onCpu - (before != start.end() ? before->second : 0.0);
    }
    return nanoseconds / 1e9;
}

// The voluntary context switches of one thread (the times it waited and was woken).
long ThreadWaits(const fs::path& task)
{
    std::ifstream status(task / "status");
    std::string line;
    const std::string key = "voluntary_ctxt_switches:";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return 0;
}

struct TWaits
{
    long main = 0;
    long all = 0;
};

TWaits Waits(pid_t pid)
{
    TWaits waits;
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        const long count = ThreadWaits(task.path());
        waits.all += count;
        if (task.path().filename() == std::to_string(pid))
            waits.main = count;
    }
    return waits;
}

struct TScreen
{
    const char* settings;        // the game's settings ("options=...")
    std::chrono::seconds settle; // after the first frame, before measuring
    double mostCpuShare;         // % of one core
    double mostWakeUps;          // a second, main thread
    const char* what;            // the goal's words for the screen
};

void MeasureScreen(benchmark::State& state, const TScreen& screen)
{
    const TTempFolder folder("velmora_idle");
    if (folder.Root().empty()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    double cpuShare = 0;
    double mainWakeUps = 0;
    double allWakeUps = 0;
    int exitCode = -1;
    for (auto _ : state) {
        TGameProcess game;
        std::string error;
        if (!game.Start(VELMORA_GAME, folder.Root(), error, screen.settings)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!game.WaitForFirstFrame(kPatienceMs)) {
            state.SkipWithError("the game showed no frame");
            return;
        }
        std::this_thread::sleep_for(screen.settle);
        const pid_t pid = game.GetPid();
        const auto start = std::chrono::steady_clock::now();
        const std::map<std::string, double> cpuStart = CpuTimes(pid);
        const TWaits waitsStart = Waits(pid);
        std::this_thread::sleep_for(kMeasured);
        const double cpu = CpuSecondsBetween(cpuStart, CpuTimes(pid));
        const TWaits waits = Waits(pid);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        exitCode = game.End();
        state.SetIterationTime(wall);
        cpuShare = 100.0 * cpu / wall;
        mainWakeUps = static_cast<double>(waits.main - waitsStart.main) / wall;
        allWakeUps = static_cast<double>(waits.all - waitsStart.all) / wall;
    }
    state.counters["% of one core"] = cpuShare;
    state.counters["wake-ups a second"] = mainWakeUps;
    state.counters["wake-ups a second, all threads"] = allWakeUps;
    state.counters["exit code"] = exitCode;
    char figures[160];
    std::snprintf(figures, sizeof figures,
                  ": under %g %% of one core, under %g wake-ups a second of the main thread, "
                  "exit code 0 when asked to end; video driver ",
                  screen.mostCpuShare, screen.mostWakeUps);
    const std::string goal = screen.what + std::string(figures) + ChildVideoDriverName();
    SetGoal(state, goal.c_str());
}

void BM_FrontEndIdle(benchmark::State& state)
{
    MeasureScreen(
        state, {"", kSettle, 1, 50, "the front end waiting for the player costs next to nothing"});
}

void BM_DayBehindStory(benchmark::State& state)
{
    // The day loads after the first frame (the front end's) is shown.
    MeasureScreen(state, {"player=Bench&level=spa1&day=1", kDaySettle, 1, 50,
                          "a day standing still behind a dialog costs next to nothing"});
}

void BM_TitleScreen(benchmark::State& state)
{
    MeasureScreen(state, {"player=Bench", kSettle, 5, 50,
                          "the title screen's bubbles redraw the screen 30 times a second"});
}

void BM_ShopIdle(benchmark::State& state)
{
    // The day loads, then its shop opens, after the first frame (the front end's).
    MeasureScreen(state, {"player=Bench&level=spa1&day=2", kDaySettle, 1, 50,
                          "the shop waiting for the player costs next to nothing"});
}

BENCHMARK(BM_FrontEndIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DayBehindStory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_TitleScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ShopIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    RunUnderXvfb(argc, argv);
    return RunBenchmarks(argc, argv);
}
