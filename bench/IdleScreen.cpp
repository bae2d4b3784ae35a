// What the game costs while its screen does not change: build/release's velmora at its
// front end (the dialog flow waiting for the player), as a child process on an X server
// of the benchmark's own with SDL's X11 driver, measured from outside for 10 s once its
// first frame has been shown and it has had a moment to settle. Reported: the CPU share
// of one core the whole process took (every thread), the wake-ups per second of its main
// thread and of all its threads (the times a thread waited and was woken again, from
// /proc), and the exit code when it is then asked to end as the system asks (it must end
// as the Quit button ends it, with 0). SDL's dummy driver polls every millisecond inside
// its wait, so the figures are only meaningful under Xvfb; the label names the driver.

#include "bench/support/BenchRun.h"
#include "bench/support/TGameProcess.h"
#include "bench/support/TTempFolder.h"
#include "bench/support/UnderXvfb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kPatienceMs = 30000;
constexpr auto kSettle = std::chrono::seconds(2);
constexpr auto kMeasured = std::chrono::seconds(10);

// The CPU time the process has taken, in seconds (utime and stime of its stat line).
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')'); // the name may hold spaces
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields 3 on; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14)
            ticks += std::strtod(field.c_str(), nullptr);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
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

void BM_FrontEndIdle(benchmark::State& state)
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
        if (!game.Start(VELMORA_GAME, folder.Root(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!game.WaitForFirstFrame(kPatienceMs)) {
            state.SkipWithError("the game showed no frame");
            return;
        }
        std::this_thread::sleep_for(kSettle);
        const pid_t pid = game.GetPid();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds(pid);
        const TWaits waitsStart = Waits(pid);
        std::this_thread::sleep_for(kMeasured);
        const double cpu = CpuSeconds(pid) - cpuStart;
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
    const std::string goal = "the front end waiting for the player costs next to nothing: under "
                             "1 % of one core, under 50 wake-ups a second of the main thread, "
                             "exit code 0 when asked to end; video driver " +
                             ChildVideoDriverName();
    SetGoal(state, goal.c_str());
}

BENCHMARK(BM_FrontEndIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    RunUnderXvfb(argc, argv);
    return RunBenchmarks(argc, argv);
}
