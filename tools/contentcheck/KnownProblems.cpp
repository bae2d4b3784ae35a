/*
 * Loads a list of known problem lines and splits a check's problems against it. Load must run
 * before Sort. It keeps each non-empty line not starting with '#', drops a trailing '\r', and
 * stores the lines in a set, so duplicates collapse. Sort moves exact matches into known, keeps
 * the rest in problems in their order, and reports list lines matched by no problem as stale.
 */
#include "tools/contentcheck/KnownProblems.h"

#include "tools/support/ToolFiles.h"

#include <sstream>

namespace {

// Reading limit of 4 MiB (4 << 20 bytes) passed to ReadWholeFile.
constexpr size_t kMaxKnownListBytes = 4u << 20;

} // namespace

bool KnownProblems::Load(const std::string& file, std::string& reason)
{
    std::string text;
    if (!ReadWholeFile(file, kMaxKnownListBytes, text, reason))
        return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() != '#')
            mLines.insert(line);
    }
    return true;
}

void KnownProblems::Sort(std::vector<std::string>& problems, std::vector<std::string>& known,
                         std::vector<std::string>& stale) const
{
    std::set<std::string> matched;
    std::vector<std::string> remaining;
    for (std::string& problem : problems) {
        if (mLines.count(problem) != 0) {
            matched.insert(problem);
            known.push_back(std::move(problem));
        } else {
            remaining.push_back(std::move(problem));
        }
    }
    problems = std::move(remaining);
    for (const std::string& line : mLines) {
        if (matched.count(line) == 0)
            stale.push_back(line);
    }
}
