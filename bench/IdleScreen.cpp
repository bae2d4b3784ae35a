// What the game costs while its screen does not change: build/release's velmora as a
// child process on an X server of the benchmark's own with SDL's X11 driver, measured
// from outside for 10 s once the screen is reached, the pointer taken off the window and
// the player has rested long enough for the screen's decorations to take their rest pace
// (TWindowManager::IsPlayerResting). The screens:
//   - FrontEndIdle: the first start, the name request over the title screen (the dialog
//     flow waiting for the player);
//   - DayBehindStory: a spa day opened by the developer start, standing still behind the
//     story dialog that opens the day;
//   - MainMenu: the title screen with a player, its foam bubbles rising;
//   - LevelSelector: Play on the title screen: the map with the marker (a turning star
//     and a pulsing glow) on the newest playable day;
//   - PausedDay: the first day started by the developer start, its story and tutorial
//     answered, then its Menu button: the day stands still behind the pause dialog, every
//     sound paused;
//   - ShopIdle: the shop between days (the purchase mode, where the player buys
//     upgrades) waiting for the player, its upgrade arrow bobbing; a new player's second
//     day of the first spa opens it (the developer start), as it opens before every day
//     with an upgrade on sale;
//   - MixerResults, MeditationResults, SandalwoodResults: a player with the minigames
//     unlocked (tools/recordmaker) launches each from the level selector's side bar, and
//     its own player (tools/windowplayer, the game with the minigame's player taking part
//     in its loop) plays it to its results. The content is the build's with each
//     minigame lasting kShortMiniGameSeconds (the results window is the same). The
//     Mixer's and the grove's players wait for their results to close, taking a turn of
//     the player's thread with every turn of the loop: their wake-ups count in "all
//     threads".
// The screens reached by clicks run with the game's state report on (GameStateReport.h)
// and are driven through it: xdotool clicks a button where the report places it.
//
// Reported: the CPU share of one core the whole process took (every thread, timed by
// the scheduler in nanoseconds), the wake-ups per second of its main thread and of all
// its threads (the times a thread waited and was woken again, from /proc), and the exit
// code when it is then asked to end as the system asks (it must end as the Quit button
// ends it, with 0). SDL's dummy driver polls every millisecond inside its wait, so the
// figures are only meaningful under Xvfb; the label names the driver.
//
// VELMORA_BENCH_BUILD=<build folder> measures that build's velmora, tools/windowplayer
// and tools/recordmaker (on its content) instead of this build's: the same figures for
// two versions of the game, taken with the same benchmark.

#include "bench/support/BenchRun.h"
#include "bench/support/TGameProcess.h"
#include "bench/support/TGameWindow.h"
#include "bench/support/TTempFolder.h"
#include "bench/support/UnderXvfb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPatienceMs = 30000;
// A minigame played to its results takes its length and more.
constexpr int kPlayPatienceMs = 180000;
constexpr auto kSettle = std::chrono::seconds(5);
constexpr auto kDaySettle = std::chrono::seconds(12);
constexpr auto kMeasured = std::chrono::seconds(10);
constexpr int kShortMiniGameSeconds = 10;
constexpr const char* kPlayer = "Bench";

// The programs measured and their content.
struct TPrograms
{
    std::string game;
    std::string windowPlayer;
    std::string recordMaker;
    fs::path content; // the folder whose assets/ they read
};

const TPrograms& Programs()
{
    static const TPrograms programs = [] {
        TPrograms found;
        if (const char* build = std::getenv("VELMORA_BENCH_BUILD")) {
            const fs::path folder(build);
            found = {(folder / "velmora").string(), (folder / "tools/windowplayer").string(),
                     (folder / "tools/recordmaker").string(), folder};
        } else {
            found = {VELMORA_GAME, VELMORA_WINDOWPLAYER, VELMORA_RECORDMAKER,
                     fs::path(VELMORA_GAME).parent_path()};
        }
        return found;
    }();
    return programs;
}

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

// Lets the game run for span, reading what it prints meanwhile.
void RunFor(TGameProcess& game, std::chrono::steady_clock::duration span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        game.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    game.Drain();
}

// The game's content with every minigame lasting kShortMiniGameSeconds: a copy of the
// build's content (its 13 MB; the game's file lookup takes no symbolic links) whose
// catalogue property tables set the lengths at their end. The folder to give the game
// (-wd=); empty, with error set, when it cannot be made.
fs::path MakeShortMiniGameContent(const fs::path& root, std::string& error)
{
    const fs::path tables = fs::path("assets") / "scripts/activities/activityinitialization.lua";
    std::error_code failed;
    fs::create_directories(root, failed);
    fs::copy(Programs().content / "assets", root / "assets", fs::copy_options::recursive, failed);
    std::ofstream copy(root / tables, std::ios::binary | std::ios::app);
    const std::string seconds = std::to_string(kShortMiniGameSeconds);
    copy << "\nMixerProps.duration = " << seconds << "\nmeditation_props.duration = " << seconds
         << "\nsandalwood_props.duration = " << seconds << "\n";
    if (failed || !copy) {
        error = "cannot make the short minigames' content in " + root.string();
        return fs::path();
    }
    return root;
}

// The steps from the game's first frame to the screen measured; false with error set.
using TReach = std::function<bool(TGameProcess&, TGameWindow&, std::string&)>;

struct TScreen
{
    TGameProcess::TOptions options;
    std::chrono::seconds settle; // once the screen is reached, before measuring
    double mostCpuShare;         // % of one core
    double mostWakeUps;          // a second, main thread
    double mostAllWakeUps;       // a second, all threads (0: no goal)
    const char* what;            // the goal's words for the screen
    TReach reach;                // null: the screen is the one the start leads to
    bool windowPlayer = false;   // run tools/windowplayer (options.before: its own)
    bool record = false;         // a record with the minigames unlocked first
    bool shortMiniGames = false; // on the short minigames' content
};

bool MakeRecord(const fs::path& dataFolder, std::string& error)
{
    const std::string command = "'" + Programs().recordMaker + "' --data '" + dataFolder.string() +
                                "' --player " + kPlayer + " --minigames 3 --content '" +
                                Programs().content.string() + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        error = "recordmaker could not write the player's record";
        return false;
    }
    return true;
}

void MeasureScreen(benchmark::State& state, TScreen screen)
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
        std::string error;
        const fs::path data = folder.Root() / "data";
        fs::create_directories(data);
        if (screen.record && !MakeRecord(data, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (screen.shortMiniGames) {
            screen.options.content = MakeShortMiniGameContent(folder.Root() / "content", error);
            if (screen.options.content.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
        TGameProcess game;
        const std::string& program =
            screen.windowPlayer ? Programs().windowPlayer : Programs().game;
        if (!game.Start(program.c_str(), data, error, screen.options)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (!game.WaitForFirstFrame(kPatienceMs)) {
            state.SkipWithError("the game showed no frame");
            return;
        }
        TGameWindow window;
        if (screen.reach &&
            (!window.Find(kPatienceMs, error) || !screen.reach(game, window, error))) {
            state.SkipWithError(error.c_str());
            return;
        }
        window.MovePointerAway();
        RunFor(game, screen.settle);
        const pid_t pid = game.GetPid();
        const auto start = std::chrono::steady_clock::now();
        const std::map<std::string, double> cpuStart = CpuTimes(pid);
        const TWaits waitsStart = Waits(pid);
        RunFor(game, kMeasured);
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
    char figures[200];
    std::snprintf(figures, sizeof figures,
                  ": under %g %% of one core, under %g wake-ups a second "
                  "of the main thread",
                  screen.mostCpuShare, screen.mostWakeUps);
    std::string goal = screen.what + std::string(figures);
    if (screen.mostAllWakeUps > 0) {
        std::snprintf(figures, sizeof figures, " and %g of all threads", screen.mostAllWakeUps);
        goal += figures;
    }
    goal += ", exit code 0 when asked to end; video driver " + ChildVideoDriverName();
    SetGoal(state, goal.c_str());
}

TGameProcess::TOptions Settings(const std::string& settings, bool stateReport = false)
{
    TGameProcess::TOptions options;
    options.settings = settings;
    options.stateReport = stateReport;
    return options;
}

const std::string kPlayerSettings = std::string("player=") + kPlayer;

// The title screen's Play: the level selector, its fade over.
bool ReachSelector(TGameProcess& game, TGameWindow& window, std::string& error)
{
    if (!window.Press(game, "btnPlay", kPatienceMs, error))
        return false;
    if (!game.WaitForState(std::regex("^state top=[^ ]*wndlevelselectorx[^ ]* .*fade=0"),
                           kPatienceMs)) {
        error = "the level selector never showed; the game's state: " + game.GetState();
        return false;
    }
    return true;
}

// From the level selector's side bar, the minigame button; its player plays it to its
// results, whose finished line reportLine matches.
TReach ReachResults(const std::string& button, const std::string& reportLine)
{
    return [button, reportLine](TGameProcess& game, TGameWindow& window, std::string& error) {
        if (!ReachSelector(game, window, error) || !window.Press(game, button, kPatienceMs, error))
            return false;
        if (!game.WaitForLine(std::regex(reportLine), kPlayPatienceMs) ||
            !game.WaitForState(std::regex(" phase=results "), kPatienceMs)) {
            error = "the minigame's results never showed; the game's state: " + game.GetState();
            return false;
        }
        return true;
    };
}

void BM_FrontEndIdle(benchmark::State& state)
{
    MeasureScreen(state, {Settings(""), kSettle, 1, 50, 0,
                          "the front end waiting for the player costs next to nothing", nullptr});
}

void BM_DayBehindStory(benchmark::State& state)
{
    // The day loads after the first frame (the front end's) is shown.
    MeasureScreen(state, {Settings(kPlayerSettings + "&level=spa1&day=1"), kDaySettle, 1, 50, 0,
                          "a day standing still behind a dialog costs next to nothing", nullptr});
}

void BM_MainMenu(benchmark::State& state)
{
    MeasureScreen(state, {Settings(kPlayerSettings), kSettle, 1, 50, 0,
                          "the title screen's bubbles rising cost next to nothing", nullptr});
}

void BM_LevelSelector(benchmark::State& state)
{
    MeasureScreen(state,
                  {Settings(kPlayerSettings, true), kSettle, 1, 50, 0,
                   "the level selector's marker turning costs next to nothing", ReachSelector});
}

void BM_PausedDay(benchmark::State& state)
{
    const TReach reach = [](TGameProcess& game, TGameWindow& window, std::string& error) {
        // The story that opens the day, the new player's tutorial, then the day's Menu.
        if (!window.Press(game, "btnFinish", kPatienceMs, error) ||
            !window.Press(game, "btnSkip", kPatienceMs, error) ||
            !window.Press(game, "menu_open", kPatienceMs, error))
            return false;
        if (!game.WaitForState(std::regex("^state top=[^ ]*wndpause"), kPatienceMs)) {
            error = "the pause dialog never showed; the game's state: " + game.GetState();
            return false;
        }
        return true;
    };
    MeasureScreen(state, {Settings(kPlayerSettings + "&level=spa1&day=1", true), kSettle, 0.5, 50,
                          30, "a paused day costs next to nothing, its sounds paused", reach});
}

void BM_ShopIdle(benchmark::State& state)
{
    // The day loads, then its shop opens, after the first frame (the front end's).
    MeasureScreen(state, {Settings(kPlayerSettings + "&level=spa1&day=2"), kDaySettle, 1, 50, 0,
                          "the shop waiting for the player costs next to nothing", nullptr});
}

TScreen ResultsScreen(const std::string& button, std::vector<std::string> player,
                      const std::string& reportLine)
{
    TScreen screen{Settings(kPlayerSettings, true),
                   kSettle,
                   0.5,
                   50,
                   0,
                   "a minigame's results window waiting for the player costs next to nothing",
                   ReachResults(button, reportLine)};
    screen.options.before = std::move(player);
    screen.options.before.push_back("--");
    screen.windowPlayer = true;
    screen.record = true;
    screen.shortMiniGames = true;
    return screen;
}

void BM_MixerResults(benchmark::State& state)
{
    MeasureScreen(state,
                  ResultsScreen("Mixer", {"--minigame", "Mixer"}, "^player: Mixer: finished"));
}

void BM_MeditationResults(benchmark::State& state)
{
    MeasureScreen(state, ResultsScreen("MeditationMiniGame", {"--day", "MeditationMiniGame:1"},
                                       "^player: MeditationMiniGame tier 1: finished"));
}

void BM_SandalwoodResults(benchmark::State& state)
{
    MeasureScreen(state, ResultsScreen("Sandalwood", {"--minigame", "Sandalwood"},
                                       "^player: Sandalwood: finished"));
}

BENCHMARK(BM_FrontEndIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DayBehindStory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_LevelSelector)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PausedDay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ShopIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MixerResults)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MeditationResults)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SandalwoodResults)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    RunUnderXvfb(argc, argv);
    return RunBenchmarks(argc, argv);
}
