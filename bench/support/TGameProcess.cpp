/*
 * Runs the game as a child process whose standard output is a pipe, and reads that output to wait
 * for chosen lines or states before ending it. Start forks and execs the game. ReadSome appends
 * what poll finds ready to mPending. TakeLine splits complete lines off it and keeps the latest
 * "state " line in mState. The Wait methods alternate these two calls until a match, end of file
 * or their deadline. End sends SIGTERM, reaps the child and closes the pipe.
 */
#include "bench/support/TGameProcess.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

TGameProcess::~TGameProcess()
{
    End();
}

bool TGameProcess::Start(const char* program, const std::filesystem::path& dataFolder,
                         std::string& error, const std::string& settings)
{
    TOptions options;
    options.settings = settings;
    return Start(program, dataFolder, error, options);
}

bool TGameProcess::Start(const char* program, const std::filesystem::path& dataFolder,
                         std::string& error, const TOptions& options)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), options.before.begin(), options.before.end());
    words.push_back("--multiple");
    if (!options.settings.empty())
        words.push_back("options=" + options.settings);
    if (!options.content.empty())
        words.push_back("-wd=" + options.content.string());
    // The pointers refer to the strings in words, so words must outlive execv. The trailing
    // nullptr ends the list, as execv requires.
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe";
        return false;
    }
    mPid = fork();
    // Child side: stdout goes to the pipe and stderr to /dev/null. The game's data and runtime
    // folders point at dataFolder, and it is asked to print its first-frame line. _exit(127) is
    // reached only if execv fails.
    if (mPid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        setenv("VELMORA_FIRST_FRAME", "1", 1);
        if (options.stateReport)
            setenv("VELMORA_STATE_REPORT", "1", 1);
        setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dataFolder.c_str(), 1);
        execv(program, arguments.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (mPid < 0) {
        close(pipeEnds[0]);
        error = "cannot start the game";
        return false;
    }
    mOutput = pipeEnds[0];
    return true;
}

bool TGameProcess::ReadSome(int waitMs)
{
    if (mOutput < 0)
        return false;
    pollfd ready = {mOutput, POLLIN, 0};
    // A poll timeout or error still returns true. Only end of file or a read error returns false,
    // which the wait loops take as the game being gone.
    if (poll(&ready, 1, waitMs) <= 0)
        return true;
    char buffer[4096];
    const ssize_t count = read(mOutput, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    mPending.append(buffer, static_cast<size_t>(count));
    return true;
}

bool TGameProcess::TakeLine(std::string& line)
{
    const size_t end = mPending.find('\n');
    if (end == std::string::npos)
        return false;
    line = mPending.substr(0, end);
    mPending.erase(0, end + 1);
    // mState holds only the newest state report, including ones taken while WaitForLine looks for
    // other lines.
    if (line.rfind("state ", 0) == 0)
        mState = line;
    return true;
}

bool TGameProcess::WaitForFirstFrame(int patienceMs)
{
    return WaitForLine(std::regex("^first frame:"), patienceMs);
}

bool TGameProcess::WaitForLine(const std::regex& pattern, int patienceMs)
{
    const double deadline = Milliseconds() + patienceMs;
    std::string line;
    for (;;) {
        while (TakeLine(line)) {
            if (std::regex_search(line, pattern))
                return true;
        }
        // The deadline is checked only between reads of up to 100 ms, so a wait can run past
        // patienceMs by about that much.
        if (Milliseconds() >= deadline || !ReadSome(100))
            return false;
    }
}

bool TGameProcess::WaitForState(const std::regex& pattern, int patienceMs)
{
    const double deadline = Milliseconds() + patienceMs;
    for (;;) {
        Drain();
        if (!mState.empty() && std::regex_search(mState, pattern))
            return true;
        if (Milliseconds() >= deadline || !ReadSome(100))
            return false;
    }
}

void TGameProcess::Drain()
{
    std::string line;
    while (mOutput >= 0) {
        while (TakeLine(line)) {
        }
        pollfd ready = {mOutput, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0 || !ReadSome(0))
            return;
    }
}

int TGameProcess::End()
{
    int status = 0;
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        // Read on while it ends: a game still writing must not block on a full pipe.
        while (waitpid(mPid, &status, WNOHANG) == 0) {
            if (!ReadSome(100))
                usleep(10000);
        }
    }
    // Closed only now: a game still writing must not die of a broken pipe.
    if (mOutput >= 0)
        close(mOutput);
    mOutput = -1;
    const bool ran = mPid > 0;
    mPid = -1;
    // Returns -1 when no child ran or it did not exit normally, as when killed by SIGTERM. Because
    // the fields are reset, a second call does nothing.
    return ran && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
