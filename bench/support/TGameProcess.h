#pragma once

// The game as a child process for the benchmarks of the running
// program: started with a data folder of its own (also its instance lock's folder) and
// VELMORA_FIRST_FRAME=1, which makes it print one line once its first frame is shown.
// Its standard error goes nowhere. The destructor ends a child that is still running.
//
// With the state report asked for (VELMORA_STATE_REPORT=1, GameStateReport.h) the game
// prints its state as a line at every change; WaitForLine and WaitForState read them, and
// the latest state line is kept, so that a benchmark steps through the game by what it
// reports rather than by time. Lines not read stay in the pipe: whoever lets the game run
// on while it may print reads them (Drain), or the game stops at a full pipe.

#include <filesystem>
#include <regex>
#include <string>
#include <sys/types.h>
#include <vector>

class TGameProcess
{
public:
    struct TOptions
    {
        std::string settings;            // after "options=", such as "player=Bench"
        std::vector<std::string> before; // words before the game's own arguments (a tool's)
        std::filesystem::path content;   // the folder whose assets/ it reads ("-wd=")
        bool stateReport = false;
    };

    TGameProcess() = default;
    ~TGameProcess();
    TGameProcess(const TGameProcess&) = delete;
    TGameProcess& operator=(const TGameProcess&) = delete;

    // Starts the game's program (with --multiple, and "options=" followed by settings
    // when they are given, such as "player=Bench"); false with error set when it cannot
    // be started.
    bool Start(const char* program, const std::filesystem::path& dataFolder, std::string& error,
               const std::string& settings = std::string());
    bool Start(const char* program, const std::filesystem::path& dataFolder, std::string& error,
               const TOptions& options);
    // Reads the game's output until the first-frame line; false when the game ended or
    // patienceMs passed before it.
    bool WaitForFirstFrame(int patienceMs);
    // Reads the game's output until a line matches pattern (the lines before it are
    // passed over, state lines kept as they go); false when the game ended or patienceMs
    // passed first.
    bool WaitForLine(const std::regex& pattern, int patienceMs);
    // Reads until the latest state line matches pattern (a state that lasts).
    bool WaitForState(const std::regex& pattern, int patienceMs);
    // Reads whatever output waits, without waiting.
    void Drain();
    // The last state line read ("state top=..."), empty before any.
    const std::string& GetState() const { return mState; }
    // Asks the game to end as the system asks a program to (SIGTERM) and waits for it:
    // its exit code, or -1 when it did not exit by itself (a signal ended it).
    int End();

    pid_t GetPid() const { return mPid; }

private:
    // Reads the output for up to waitMs; false once it has ended.
    bool ReadSome(int waitMs);
    // The next whole line read, if one is there.
    bool TakeLine(std::string& line);

    pid_t mPid = -1;
    int mOutput = -1;
    std::string mPending; // output read but not yet taken as lines
    std::string mState;
};
