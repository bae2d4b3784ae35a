#pragma once

// The game as a child process for the benchmarks of the running
// program: started with a data folder of its own (also its instance lock's folder) and
// VELMORA_FIRST_FRAME=1, which makes it print one line once its first frame is shown.
// Its standard error goes nowhere. The destructor ends a child that is still running.

#include <filesystem>
#include <string>
#include <sys/types.h>

class TGameProcess
{
public:
    TGameProcess() = default;
    ~TGameProcess();
    TGameProcess(const TGameProcess&) = delete;
    TGameProcess& operator=(const TGameProcess&) = delete;

    // Starts the game's program (with --multiple, and "options=" followed by settings
    // when they are given, such as "player=Bench"); false with error set when it cannot
    // be started.
    bool Start(const char* program, const std::filesystem::path& dataFolder, std::string& error,
               const std::string& settings = std::string());
    // Reads the game's output until the first-frame line; false when the game ended or
    // patienceMs passed before it.
    bool WaitForFirstFrame(int patienceMs);
    // Asks the game to end as the system asks a program to (SIGTERM) and waits for it:
    // its exit code, or -1 when it did not exit by itself (a signal ended it).
    int End();

    pid_t GetPid() const { return mPid; }

private:
    pid_t mPid = -1;
    int mOutput = -1;
};
