#pragma once
// A list of problems known and waiting for their fix (one a line, as the check words
// them, without the leading "contentcheck: "; empty lines and lines starting with '#'
// are left out). A known problem does not fail the check; a line that no longer matches
// a problem does, so that the list only ever shrinks.

#include <set>
#include <string>
#include <vector>

class KnownProblems
{
public:
    // False, with reason set, when the file cannot be read.
    bool Load(const std::string& file, std::string& reason);

    // Moves the known problems out of problems into known and gives the list's lines that
    // matched none (stale).
    void Sort(std::vector<std::string>& problems, std::vector<std::string>& known,
              std::vector<std::string>& stale) const;

private:
    std::set<std::string> mLines;
};
