#pragma once

// Reads the game's log file for lines that report a problem (an error, a failure, a
// file that could not be read, ...), or only those that report an error, and counts
// each such line once, however often the
// file is read again: the log rewrites its later part when it grows past its size, so
// the lines already seen are remembered whole (each begins with its time), and
// what is left of one past the newest line is no new line.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace YOLT::Velmora {

class LogWatch
{
public:
    enum class Watched
    {
        Problems, // IsProblem
        Errors    // IsError
    };

    explicit LogWatch(Watched watched = Watched::Problems) : mWatched(watched) {}

    // Whether line reports a problem.
    static bool IsProblem(const std::string& line);
    // Whether line reports an error: "ERROR: ...", a script's "Lua error: ..." (the word
    // error in any case).
    static bool IsError(const std::string& line);

    // Reads the file (a missing file has no lines) and answers the watched lines not
    // seen before.
    std::vector<std::string> ReadNew(const std::filesystem::path& file);
    int64_t GetProblemCount() const { return static_cast<int64_t>(mSeen.size()); }

private:
    // Whether line is the end of one already seen: what is left of it past the newest
    // line once the log has gone round.
    bool IsRemnant(const std::string& line) const;

    Watched mWatched;
    std::set<std::string> mSeen;
};

} // namespace YOLT::Velmora
