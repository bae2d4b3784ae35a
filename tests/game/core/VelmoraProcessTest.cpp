// The game executable as a process: single instance, clean ends, and (under Xvfb) a
// real window that closes on request, a demonstration menu that a person can use, and an
// X server that goes away under the game.
//
// Several runs of these tests may share the machine (CTest in parallel, several build
// folders at once). Each test therefore keeps everything the game touches in a folder of
// its own: data, the instance lock (through XDG_RUNTIME_DIR) and, under Xvfb, the X
// display, which is picked from a random range and tried again when it was taken. The
// deadlines only bound a failing run: a start-up under the sanitizers on a busy machine
// can be slow.

#include "engine/foundation/app/TEngine.h"
#include "engine/platform/TPlatformLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kPatienceSeconds = 120;
constexpr std::chrono::seconds kPatience{kPatienceSeconds};
// A walk-through that waits for the game's report of its state waits as long as the game
// takes, however busy the machine: the bound only ends a run that went wrong, well before
// CTest's own limit of 1,500 s.
constexpr int kStatePatienceSeconds = 1200;
// xvfb-run's own screen.
constexpr const char* kXvfbScreen = "1280x1024x24";

const std::string kVelmora = std::string(VELMORA_BINARY_DIR) + "/velmora";
const std::string kXclose = std::string(VELMORA_BINARY_DIR) + "/tools/xclose";
const std::string kXpeek = std::string(VELMORA_BINARY_DIR) + "/tools/xpeek";
const std::string kWalkthrough =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/core/menu-walkthrough.sh";
const std::string kCloseAndQuit =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/core/close-and-quit.sh";
const std::string kFullScreenNotGranted =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/core/full-screen-not-granted.sh";
const std::string kWidgetWalkthrough =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/core/widgets/widget-walkthrough.sh";
const std::string kFlowgame = std::string(VELMORA_BINARY_DIR) + "/flowgame";
const std::string kFlowPlayer = std::string(VELMORA_BINARY_DIR) + "/flowplayer";
const std::string kWindowPlayer = std::string(VELMORA_BINARY_DIR) + "/tools/windowplayer";
const std::string kRecordMaker = std::string(VELMORA_BINARY_DIR) + "/tools/recordmaker";
const std::string kMiniGameShots =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/minigames/minigame-shots.sh";
const std::string kGameWalkthrough =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/shell/game-walkthrough.sh";
const std::string kOptionsWalkthrough =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/shell/options-walkthrough.sh";
const std::string kPlayersWalkthrough =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/shell/players-walkthrough.sh";
const std::string kFlowWalkthrough =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/core/windows/flow-walkthrough.sh";
const std::string kFlowPlayerRun =
    std::string(VELMORA_SOURCE_DIR) + "/tests/game/core/windows/flow-player.sh";

bool HasCommand(const std::string& name)
{
    return system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// The first of the commands that is not installed; empty when every one is.
std::string MissingCommand(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!HasCommand(name))
            return name;
    return "";
}

// The shell command that runs a walk-through script: the tools and folders it reads from
// the environment (each value quoted) and the patience of a run that waits for the game's
// states, before "bash SCRIPT".
std::string ScriptCommand(const std::vector<std::pair<std::string, std::string>>& environment,
                          const std::string& script)
{
    std::string command;
    for (const auto& [name, value] : environment)
        command += name + "='" + value + "' ";
    return command + "PATIENCE=" + std::to_string(kStatePatienceSeconds) + " bash '" + script + "'";
}

// Every case here runs the game in processes of its own, so the order of the cases in
// one test process cannot matter: the single-process shuffled run leaves them to CTest.
class VelmoraProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("VELMORA_SHUFFLED_RUN") != nullptr)
            GTEST_SKIP() << "runs the game in processes of its own; CTest runs it";
        std::string pattern = (fs::temp_directory_path() / "velmora_process_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        fs::create_directories(mRoot / "run");
    }

    void TearDown() override
    {
        for (pid_t pid : mRunning) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!mRoot.empty())
            fs::remove_all(mRoot);
    }

    // Starts the game with its own data folder under dataName and the given environment
    // variables, without those named in unset. All games of one test share its runtime
    // folder, so they meet at one instance lock, and only they do.
    // With errors, its standard error stream goes to that file.
    pid_t Start(const std::vector<std::string>& arguments, const std::string& dataName,
                const std::vector<std::pair<std::string, std::string>>& environment = {},
                const fs::path& errors = {}, const std::vector<std::string>& unset = {})
    {
        const pid_t pid = fork();
        if (pid == 0) {
            if (!errors.empty()) {
                const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                dup2(file, STDERR_FILENO);
            }
            setenv("XDG_DATA_HOME", (mRoot / dataName).c_str(), 1);
            setenv("XDG_RUNTIME_DIR", (mRoot / "run").c_str(), 1);
            for (const auto& [name, value] : environment)
                setenv(name.c_str(), value.c_str(), 1);
            for (const std::string& name : unset)
                unsetenv(name.c_str());
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(kVelmora.c_str()));
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(kVelmora.c_str(), argv.data());
            _exit(127);
        }
        mRunning.push_back(pid);
        return pid;
    }

    // The exit code, or -1 when the process did not end in time (or ended by a signal).
    int WaitForExit(pid_t pid)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(mRunning, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string Log(const std::string& dataName)
    {
        return Read(mRoot / dataName / "yolt" / "velmora" / "logfile.txt");
    }

    // Waits until the game of dataName runs its event loop.
    bool WaitUntilRunning(const std::string& dataName)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Log(dataName).find("start-up: running the game") != std::string::npos)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Runs the shell commands on an X server of their own (xvfb-run; screen: its screen
    // as Xvfb's "-screen 0" takes it, empty: xvfb-run's own, kXvfbScreen) with the game's data in
    // the folder "xvfb" and the output in xvfb.out; the wait status of xvfb-run, which is that of
    // the commands. The server repeats no key (-r): a key that xdotool presses and, on a busy
    // machine, releases late is still one key press. The sanitizer build carries the suppressions
    // of cmake/lsan-suppressions.txt (the system libraries' own leaks), so the game's exit code is
    // its own.
    int RunUnderXvfb(const std::string& commands, const std::string& screen = "")
    {
        const fs::path started = mRoot / "started";
        std::ofstream(mRoot / "xvfb.sh")
            << ": > '" << started.string() << "'\n"
            << "export SDL_VIDEODRIVER=x11\n"
            // The game shows its frames through the window's own surface and loads no GL.
            // Were Mesa's software GL driver loaded, the leak check would report two small
            // blocks that only its own globals reach, from a module it can no longer name
            // (it is unloaded by then): a run that loads GL fails here.
            << "export XDG_DATA_HOME='" << (mRoot / "xvfb").string() << "'\n"
            << "export XDG_RUNTIME_DIR='" << (mRoot / "run").string() << "'\n"
            << commands;
        const fs::path output = mRoot / "xvfb.out";
        const fs::path serverErrors = mRoot / "xvfb.errors";
        // xvfb-run -a takes the first display from its start number up without a lock
        // file, so two runs looking at the same moment can pick the same one, and the
        // later server fails. A random start number makes that rare; a run whose script
        // never started is tried again from another one.
        std::mt19937 random(std::random_device{}());
        int status = -1;
        for (int attempt = 0; attempt < 5 && !fs::exists(started); ++attempt) {
            const int firstDisplay = std::uniform_int_distribution<int>(100, 29999)(random);
            const std::string command =
                "xvfb-run --auto-servernum --server-num=" + std::to_string(firstDisplay) +
                " --server-args='-screen 0 " + (screen.empty() ? kXvfbScreen : screen) + " -r'" +
                " --error-file='" + serverErrors.string() + "' sh '" +
                (mRoot / "xvfb.sh").string() + "' > '" + output.string() + "' 2>&1";
            status = system(command.c_str());
        }
        EXPECT_TRUE(fs::exists(started)) << "no X server started:\n" << Read(serverErrors);
        return status;
    }

    // Runs one walk-through script (ScriptCommand) under Xvfb (RunUnderXvfb).
    int RunScriptUnderXvfb(const std::string& script,
                           const std::vector<std::pair<std::string, std::string>>& environment,
                           const std::string& screen = "")
    {
        return RunUnderXvfb(ScriptCommand(environment, script) + "\n", screen);
    }

    // Starts an X server on a display it picks itself among the free ones; its number,
    // or -1 when the server did not start.
    int StartXServer()
    {
        int numberPipe[2];
        if (pipe(numberPipe) != 0)
            return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(numberPipe[0]);
            const std::string fd = std::to_string(numberPipe[1]);
            const int quiet =
                open((mRoot / "xserver.errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(quiet, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "1024x768x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numberPipe[1]);
        mRunning.push_back(pid);
        mXServer = pid;
        std::string number;
        char c = 0;
        while (read(numberPipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(numberPipe[0]);
        return number.empty() ? -1 : std::stoi(number);
    }

    // What the game needs to open its window on display (it loads no GL: see
    // RunUnderXvfb).
    static std::vector<std::pair<std::string, std::string>> XEnvironment(int display)
    {
        return {{"DISPLAY", ":" + std::to_string(display)}, {"SDL_VIDEODRIVER", "x11"}};
    }

    static bool HasSanitizerReport(const std::string& output)
    {
        return output.find("runtime error") != std::string::npos ||
               output.find("Sanitizer") != std::string::npos;
    }

    // A script run under Xvfb (RunUnderXvfb) ended with exit code 0 (its steps all showed
    // and the game ended with 0), with nothing for the sanitizers to report, and the game
    // shut down in order.
    void ExpectCleanScriptedRun(int status)
    {
        ASSERT_TRUE(WIFEXITED(status));
        const std::string text = Read(mRoot / "xvfb.out");
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "10 + the step that never showed, or 100 + the game's exit code; output:\n"
            << text;
        EXPECT_FALSE(HasSanitizerReport(text)) << text;
        EXPECT_NE(Log("xvfb").find(TEngine::kShutdownDoneLog), std::string::npos);
    }

    fs::path mRoot;
    std::vector<pid_t> mRunning;
    pid_t mXServer = -1;
};

TEST_F(VelmoraProcessTest, SecondInstanceExitsAtOnceAndTheFirstEndsCleanly)
{
    const pid_t first = Start({}, "first");
    ASSERT_TRUE(WaitUntilRunning("first"));
    const pid_t second = Start({}, "second");
    EXPECT_EQ(WaitForExit(second), 0);
    EXPECT_FALSE(fs::exists(mRoot / "second" / "yolt")); // no folder, no log
    EXPECT_EQ(kill(first, 0), 0);                        // the first runs on

    kill(first, SIGTERM); // reaches the game as event 4
    EXPECT_EQ(WaitForExit(first), 0);
    const std::string log = Log("first");
    const size_t version = log.find("velmora, version 1.0.0.0.");
    const size_t running = log.find("start-up: running the game");
    const size_t ended = log.find("shutdown: the game has ended");
    const size_t done = log.find(TEngine::kShutdownDoneLog);
    ASSERT_NE(version, std::string::npos);
    EXPECT_LT(version, running);
    EXPECT_LT(running, ended);
    ASSERT_NE(done, std::string::npos);
    EXPECT_LT(ended, done);
}

TEST_F(VelmoraProcessTest, MultipleLetsSeveralRun)
{
    const pid_t first = Start({"--multiple"}, "first");
    ASSERT_TRUE(WaitUntilRunning("first"));
    // The first took no lock, so a later instance without the switch runs as well.
    const pid_t second = Start({}, "second");
    ASSERT_TRUE(WaitUntilRunning("second"));
    const pid_t third = Start({"--multiple"}, "third");
    ASSERT_TRUE(WaitUntilRunning("third"));
    for (pid_t pid : {first, second, third}) {
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitForExit(pid), 0);
    }
}

// Without a window system, or with none that shows anything (no X server or Wayland
// compositor, where SDL would fall back on its off-screen driver), the game says why on
// its standard error stream and in its log and ends with exit code 1; the game never runs.
TEST_F(VelmoraProcessTest, WithoutADisplayItSaysSoAndExitsWithOne)
{
    struct TCase
    {
        std::vector<std::pair<std::string, std::string>> environment;
        std::vector<std::string> unset;
        const char* reason;
    };
    const TCase cases[] = {
        {{{"SDL_VIDEODRIVER", "nonexistent"}}, {}, "video: cannot start SDL: "},
        {{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "video: no display: "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(mRoot / "nodisplay");
        const fs::path errors = mRoot / "nodisplay.errors";
        const pid_t pid = Start({"--multiple"}, "nodisplay", c.environment, errors, c.unset);
        EXPECT_EQ(WaitForExit(pid), 1);
        const std::string said = Read(errors);
        EXPECT_NE(said.find(std::string("velmora: ") + TPlatformLog::kTag + c.reason),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("velmora: no display to show the game on, exiting"), std::string::npos)
            << said;
        const std::string log = Log("nodisplay");
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("ERROR: start-up: no display to show the game on, exiting"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("start-up: running the game"), std::string::npos) << log;
    }
}

// The dialog flow's file, scripts/mainloop.lua, that gives no dialog flow: the log says
// which file and why, once, and the game runs on until it is asked to end. A flow that
// finishes by itself is no failure and logs nothing.
TEST_F(VelmoraProcessTest, AMainLoopThatGivesNoDialogFlowIsNamedWithTheReason)
{
    enum class TMake
    {
        Text,
        Nothing,
        Folder,
        Pipe,
    };
    struct TCase
    {
        const char* what;
        TMake make;
        const char* text;
        const char* logged; // "" for nothing logged
    };
    const TCase cases[] = {
        {"a number", TMake::Text, "return 42\n",
         "ERROR: start-up: scripts/mainloop.lua returned no function to run as the dialog flow"},
        {"a flow that ends", TMake::Text, "return function() gDone = true end\n", ""},
        {"missing", TMake::Nothing, "", "ERROR: start-up: scripts/mainloop.lua does not exist"},
        {"a folder", TMake::Folder, "", "ERROR: start-up: scripts/mainloop.lua is a folder"},
        {"a pipe", TMake::Pipe, "", "ERROR: start-up: scripts/mainloop.lua is not a regular file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path content = mRoot / "content";
        fs::remove_all(content);
        fs::remove_all(mRoot / "flow");
        fs::create_directories(content / "assets/scripts");
        const fs::path file = content / "assets/scripts/mainloop.lua";
        if (c.make == TMake::Text)
            std::ofstream(file) << c.text;
        else if (c.make == TMake::Folder)
            fs::create_directories(file / "inner");
        else if (c.make == TMake::Pipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
        const pid_t pid = Start({"--multiple", "-wd=" + content.string()}, "flow");
        ASSERT_TRUE(WaitUntilRunning("flow"));
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitForExit(pid), 0);
        const std::string log = Log("flow");
        ASSERT_NE(log.find(TEngine::kShutdownDoneLog), std::string::npos) << log;
        if (*c.logged != '\0') {
            const size_t at = log.find(c.logged);
            EXPECT_NE(at, std::string::npos) << log;
            EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << "said once:\n" << log;
        }
        for (const char* other :
             {"did not run", "coroutine has died", "lua_resume", "dead coroutine"})
            EXPECT_EQ(log.find(other), std::string::npos) << other << ":\n" << log;
    }
}

// The main menu's script searching with a pattern that backtracks for ages (2^40 tries,
// in the string library's C code), and SIGTERM while the game starts: the game ends with
// 0 and one line names the stopped search, the request heard inside the search (or, on a
// machine so slow that the request came after the budget had stopped it, after it).
TEST_F(VelmoraProcessTest, ABacktrackingPatternInTheMainMenuGivesWayToSigterm)
{
    const fs::path content = mRoot / "content";
    fs::create_directories(content);
    fs::copy(fs::path(VELMORA_BINARY_DIR) / "assets", content / "assets",
             fs::copy_options::recursive);
    const fs::path menu = content / "assets/scripts/windows/wndmainmenu.lua";
    std::ofstream(menu, std::ios::app)
        << "string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40))\n";
    const pid_t pid =
        Start({"--multiple", "-wd=" + content.string(), "options=player=Mira"}, "menu");
    ASSERT_TRUE(WaitUntilRunning("menu"));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid), 0);
    const std::string log = Log("menu");
    ASSERT_NE(log.find(TEngine::kShutdownDoneLog), std::string::npos) << log;
    EXPECT_NE(log.find("scripts/windows/wndmainmenu.lua:65: stopped: "), std::string::npos) << log;
    // One script stopped, once (a load that hears the same request, as the strings' may
    // when the signal comes early, says so in words of its own).
    const std::regex scriptStop(R"(\.lua:[0-9]+: stopped: )");
    const auto stops = std::distance(std::sregex_iterator(log.begin(), log.end(), scriptStop),
                                     std::sregex_iterator());
    EXPECT_EQ(stops, 1) << "one line:\n" << log;
}

// Hostile script code in the main menu's script that the engine reaches by each way in
// but a plain call: finalisers (at a collection, and kept until the game closes), the
// error handlers (the engine's "_ALERT" and xpcall's, the latter for a stop), and the
// metamethods of the globals that the engine's own lookups and stores once reached. In
// its loop form nothing but SIGTERM can end it soon; in its error form the error must
// not end the game. Each time the game ends with 0 and closes its scripts' state.
TEST_F(VelmoraProcessTest, HostileMenuScriptCodeGivesWayToSigterm)
{
    struct TCase
    {
        const char* name;
        const char* text;
    };
    const TCase kCases[] = {
        {"finaliser-loop", "local u = newproxy(true) getmetatable(u).__gc = function() while "
                           "true do end end u = nil collectgarbage()"},
        {"finaliser-at-close-loop",
         "gKeep = newproxy(true) getmetatable(gKeep).__gc = function() while true do end end"},
        {"alert-loop", "_ALERT = function() while true do end end error('census')"},
        {"xpcall-stop-loop",
         "xpcall(function() while true do end end, function() while true do end end)"},
        {"globals-error", "_ALERT = nil setmetatable(_G, {__index = function() error('x') end, "
                          "__newindex = function() error('x') end})"},
        {"finaliser-at-close-error",
         "gKeep = newproxy(true) getmetatable(gKeep).__gc = function() error('x') end"},
    };
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path content = mRoot / c.name;
        fs::create_directories(content);
        fs::copy(fs::path(VELMORA_BINARY_DIR) / "assets", content / "assets",
                 fs::copy_options::recursive);
        std::ofstream(content / "assets/scripts/windows/wndmainmenu.lua", std::ios::app)
            << c.text << "\n";
        const std::string data = std::string(c.name) + "-data";
        const pid_t pid =
            Start({"--multiple", "-wd=" + content.string(), "options=player=Mira"}, data);
        ASSERT_TRUE(WaitUntilRunning(data));
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitForExit(pid), 0);
        const std::string log = Log(data);
        EXPECT_NE(log.find(TEngine::kShutdownDoneLog), std::string::npos) << log;
        EXPECT_EQ(log.find("unprotected error"), std::string::npos) << log;
    }
}

TEST_F(VelmoraProcessTest, HostWindowSwitchExitsWithMinusOne)
{
    const pid_t pid = Start({"--multiple", "-wnd=1234"}, "hosted");
    EXPECT_EQ(WaitForExit(pid), 255);
}

// Closing the real window asks first (scripts/quitverify.lua); answering "quit" ends the
// game with exit code 0 (tests/game/core/close-and-quit.sh, which waits for the game's
// report of its state).
TEST_F(VelmoraProcessTest, RealWindowClosesOnRequestUnderXvfb)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status =
        RunScriptUnderXvfb(kCloseAndQuit, {{"VELMORA", kVelmora}, {"XCLOSE", kXclose}});
    ExpectCleanScriptedRun(status);
    const std::string log = Log("xvfb");
    EXPECT_EQ(log.find("window system failed"), std::string::npos) << log;
}

// Alt+Enter on an X server with no window manager, which leaves the window as it was:
// the game runs on in its window with the whole picture, where the pointer still finds
// Quit (tests/game/core/full-screen-not-granted.sh), instead of drawing for the whole
// screen into a window that shows only its top-left part.
TEST_F(VelmoraProcessTest, FullScreenNotGrantedKeepsTheWholePictureUnderXvfb)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const fs::path log = mRoot / "xvfb" / "yolt" / "velmora" / "logfile.txt";
    const int status =
        RunScriptUnderXvfb(kFullScreenNotGranted,
                           {{"VELMORA", kVelmora}, {"XPEEK", kXpeek}, {"GAMELOG", log.string()}});
    ASSERT_TRUE(WIFEXITED(status));
    const std::string text = Read(mRoot / "xvfb.out");
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 + the step that failed, or 100 + the game's exit code; output:\n"
        << text;
    EXPECT_FALSE(HasSanitizerReport(text)) << text;
    const std::string written = Log("xvfb");
    EXPECT_NE(written.find("display: full screen was not granted"), std::string::npos) << written;
    EXPECT_NE(written.find(TEngine::kShutdownDoneLog), std::string::npos);
}

// The X server goes away under the running game: the game notices, shuts down in order
// (its threads end before the statics they use) and reports the failure with exit code 1,
// with nothing for the sanitizers to report.
TEST_F(VelmoraProcessTest, LostXServerEndsTheGameInOrder)
{
    if (!HasCommand("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    const int display = StartXServer();
    ASSERT_GE(display, 0) << Read(mRoot / "xserver.errors");
    const fs::path errors = mRoot / "game.errors";
    const pid_t game = Start({"--multiple"}, "lost", XEnvironment(display), errors);
    ASSERT_TRUE(WaitUntilRunning("lost")) << Read(errors);
    kill(mXServer, SIGKILL);
    waitpid(mXServer, nullptr, 0);
    std::erase(mRunning, mXServer);

    EXPECT_EQ(WaitForExit(game), 1) << Read(errors);
    EXPECT_FALSE(HasSanitizerReport(Read(errors))) << Read(errors);
    const std::string log = Log("lost");
    EXPECT_NE(log.find("x11: the connection to the X server"), std::string::npos) << log;
    EXPECT_NE(log.find(TEngine::kShutdownAfterWindowSystemLog), std::string::npos) << log;
}

// A person's walk through the window toolkit's demonstration menu (its own content folder,
// test-content/demomenu of the build), with X events injected by xdotool and
// each step awaited on the screen (tests/game/core/menu-walkthrough.sh): hover and press,
// a confirm dialog answered with Enter, typing and pasting into a text entry, a slider
// drag, toggle and radio buttons, and Quit, which ends the game with exit code 0.
TEST_F(VelmoraProcessTest, MenuWalkthroughUnderXvfbEndsWithZero)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool", "xclip"});
        !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status = RunScriptUnderXvfb(
        kWalkthrough,
        {{"VELMORA", kVelmora}, {"XPEEK", kXpeek}, {"CONTENT", VELMORA_DEMO_CONTENT}});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 + the step that never showed, or 100 + the game's exit code; output:\n"
        << Read(mRoot / "xvfb.out");
    EXPECT_NE(Log("xvfb").find(TEngine::kShutdownDoneLog), std::string::npos);
}

// The game's widgets in the real game window (the showcase's content folder,
// test-content/widgets of the build), driven by xdotool and each step awaited on the
// screen (tests/game/core/widgets/widget-walkthrough.sh): the pictures enter, the story
// is typed, the Hello button rolls over, out and is pressed, a typed name shows OK, and
// OK closes the window, which ends the game with exit code 0.
TEST_F(VelmoraProcessTest, WidgetWalkthroughUnderXvfbEndsWithZero)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status = RunScriptUnderXvfb(
        kWidgetWalkthrough,
        {{"VELMORA", kVelmora}, {"XPEEK", kXpeek}, {"CONTENT", VELMORA_WIDGET_CONTENT}});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 + the step that never showed, or 100 + the game's exit code; output:\n"
        << Read(mRoot / "xvfb.out");
    EXPECT_NE(Log("xvfb").find("shutdown: done"), std::string::npos);
}

// The way into a minigame and back in the real game window (flowgame on the flow test's
// content, test-content/flow of the build), driven by xdotool and each step awaited in
// the game's report of its state (tests/game/core/windows/flow-walkthrough.sh), so that
// it holds on a machine of any load and in every build: the menu's Play fades into
// the loading window, the story leafs forward, back and is done, the ready message, the
// countdown, time up and the results follow, OK fades back to the menu; its Play on plays
// the minigame as one that opens a level, whose results' OK leads through the loading
// window into the level's first day, a press there fades back to the menu and its Quit
// ends the game with exit code 0.
TEST_F(VelmoraProcessTest, FlowWalkthroughUnderXvfbEndsWithZero)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status = RunScriptUnderXvfb(
        kFlowWalkthrough, {{"VELMORA", kFlowgame}, {"CONTENT", VELMORA_FLOW_CONTENT}});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 + the step that never showed, or 100 + the game's exit code; output:\n"
        << Read(mRoot / "xvfb.out");
    EXPECT_NE(Log("xvfb").find("shutdown: done"), std::string::npos);
}

// The flow test minigame played by its player in the real game window (flowplayer on
// the flow test's content), started with the developer start and each step awaited in
// the game's report of its state and the player's lines
// (tests/game/core/windows/flow-player.sh): the player reaches the results at the
// expert mark and says so, the results' OK leads back to the test menu and its Quit ends
// the game with exit code 0.
TEST_F(VelmoraProcessTest, FlowPlayerUnderXvfbPlaysTheDeveloperStartedMinigame)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status = RunScriptUnderXvfb(
        kFlowPlayerRun, {{"VELMORA", kFlowPlayer}, {"CONTENT", VELMORA_FLOW_CONTENT}});
    ExpectCleanScriptedRun(status);
}

// The way through the game in its real window as a new player takes it, with the spa bot
// playing the days (tools/windowplayer) and each step awaited in the game's report of its
// state (tests/game/shell/game-walkthrough.sh): name entry, main menu, level selector, the
// first and second days played to their results and back to the selector, the close box
// and "quit"; started again, the game greets the same player and keeps the days won and
// the money.
TEST_F(VelmoraProcessTest, GameWalkthroughUnderXvfbKeepsTheProgress)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status = RunScriptUnderXvfb(
        kGameWalkthrough,
        {{"VELMORA", kWindowPlayer}, {"XCLOSE", kXclose}, {"CONTENT", VELMORA_BINARY_DIR}});
    ExpectCleanScriptedRun(status);
}

// The players in the real window, as people sharing it take them, with the spa bot
// playing the days (tests/game/shell/players-walkthrough.sh, each step awaited in the
// game's report of its state): a first start named, a second player made with New, a
// day won by each, a switch back and forth, both deleted and a third one named; after
// each start again everything is where it was.
TEST_F(VelmoraProcessTest, PlayersWalkthroughUnderXvfbKeepsEachPlayersDays)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status = RunScriptUnderXvfb(
        kPlayersWalkthrough,
        {{"VELMORA", kWindowPlayer}, {"XCLOSE", kXclose}, {"CONTENT", VELMORA_BINARY_DIR}});
    ExpectCleanScriptedRun(status);
}

// The front end's windows in the real window, as a player takes them
// (tests/game/shell/options-walkthrough.sh, each step awaited in the game's report of its
// state): the options with full screen on and off under a window manager and the music
// volume dragged down and stored, the high scores, the how-to pages, the rolling credits
// and Quit; started again, the options show the stored volume. The screen is shaped like
// the game's, so that the full-screen picture fills it.
TEST_F(VelmoraProcessTest, OptionsWalkthroughUnderXvfbKeepsTheVolumes)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool", "openbox"});
        !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    const int status =
        RunScriptUnderXvfb(kOptionsWalkthrough, {{"VELMORA", kVelmora}}, "1024x768x24");
    ExpectCleanScriptedRun(status);
}

// Each minigame in the real window, as a player with it unlocked takes it
// (tests/game/minigames/minigame-shots.sh, each step awaited in the game's report of its
// state): the selector's side bar starts it, its own player plays it to its results, OK
// leads back to the selector and the close box quits.
TEST_F(VelmoraProcessTest, MiniGamesUnderXvfbArePlayedFromTheSelectorsBar)
{
    if (const std::string missing = MissingCommand({"xvfb-run", "xdotool"}); !missing.empty())
        GTEST_SKIP() << missing << " is not installed";
    // Both in one X session, one after the other; the first failure ends the run.
    std::string commands;
    for (const char* miniGame : {"Mixer", "Sandalwood"}) {
        commands += ScriptCommand({{"VELMORA", kWindowPlayer},
                                   {"XCLOSE", kXclose},
                                   {"XPEEK", kXpeek},
                                   {"RECORDMAKER", kRecordMaker},
                                   {"CONTENT", VELMORA_BINARY_DIR},
                                   {"MINIGAME", miniGame}},
                                  kMiniGameShots) +
                    " || exit $?\n";
    }
    ExpectCleanScriptedRun(RunUnderXvfb(commands));
}

} // namespace
