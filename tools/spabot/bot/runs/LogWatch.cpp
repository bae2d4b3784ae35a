/*
 * Filters log lines by a list of problem words, or by the word error alone. Matching is
 * case-insensitive on substrings. Every accepted line is kept whole in mSeen, so reading the same
 * file again answers only lines not answered before, and the problem count is the size of that
 * set.
 */
#include "tools/spabot/bot/runs/LogWatch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace YOLT::Velmora {

namespace {

// Words a log line reports a problem with, in lower case.
constexpr std::array<const char*, 10> kProblemWords = {
    "error",   "fail",    "cannot",  "could not", "not found",
    "missing", "corrupt", "damaged", "assert",    "leak"};

// Each byte goes through unsigned char because std::tolower is undefined for negative char values.
std::string LowerCase(const std::string& line)
{
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

bool LogWatch::IsError(const std::string& line)
{
    return LowerCase(line).find("error") != std::string::npos;
}

bool LogWatch::IsProblem(const std::string& line)
{
    const std::string lower = LowerCase(line);
    // Matching is on substrings, so "failed" and "failure" both match "fail".
    return std::any_of(kProblemWords.begin(), kProblemWords.end(),
                       [&](const char* word) { return lower.find(word) != std::string::npos; });
}

bool LogWatch::IsRemnant(const std::string& line) const
{
    return std::any_of(mSeen.begin(), mSeen.end(), [&](const std::string& seen) {
        // Only a strictly longer seen line can make a remnant; a line equal to one already seen is
        // a duplicate, which the set drops.
        return seen.size() > line.size() &&
               seen.compare(seen.size() - line.size(), line.size(), line) == 0;
    });
}

std::vector<std::string> LogWatch::ReadNew(const std::filesystem::path& file)
{
    std::vector<std::string> added;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Past the newest line lie the remains of older ones, possibly cut in the middle.
        const bool watched = mWatched == Watched::Errors ? IsError(line) : IsProblem(line);
        // Empty lines, lines holding a NUL byte and unwatched lines are dropped first, before
        // IsRemnant, which scans every seen line.
        if (line.empty() || line.find('\0') != std::string::npos || !watched)
            continue;
        if (IsRemnant(line))
            continue;
        if (mSeen.insert(line).second)
            added.push_back(line);
    }
    return added;
}

} // namespace YOLT::Velmora
