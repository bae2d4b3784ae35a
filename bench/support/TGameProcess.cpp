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
    const std::string options = "options=" + settings;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe";
        return false;
    }
    mPid = fork();
    if (mPid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        setenv("VELMORA_FIRST_FRAME", "1", 1);
        setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dataFolder.c_str(), 1);
        if (settings.empty())
            execl(program, program, "--multiple", static_cast<char*>(nullptr));
        else
            execl(program, program, "--multiple", options.c_str(), static_cast<char*>(nullptr));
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

bool TGameProcess::WaitForFirstFrame(int patienceMs)
{
    std::string text;
    const double deadline = Milliseconds() + patienceMs;
    while (mOutput >= 0 && Milliseconds() < deadline) {
        pollfd ready = {mOutput, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t count = read(mOutput, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        text.append(buffer, static_cast<size_t>(count));
        if (text.find("first frame:") != std::string::npos && text.find('\n') != std::string::npos)
            return true;
    }
    return false;
}

int TGameProcess::End()
{
    int status = 0;
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, &status, 0);
    }
    // Closed only now: a game still writing must not die of a broken pipe.
    if (mOutput >= 0)
        close(mOutput);
    mOutput = -1;
    const bool ran = mPid > 0;
    mPid = -1;
    return ran && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
