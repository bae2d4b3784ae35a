#pragma once
// Text files of one directive a line, as the content tools read them (sprite sheets,
// scores): words separated by blanks, blank lines and lines whose first word starts with
// "#" skipped, and a fault reported with the number of its line.
#include <functional>
#include <string>
#include <vector>

// The blank-separated words of line.
std::vector<std::string> SplitWords(const std::string& line);

// Handles one directive: its whole line and its words. False, with what set to the
// fault, refuses the text.
using TDirectiveHandler = std::function<bool(
    const std::string& line, const std::vector<std::string>& words, std::string& what)>;

// Calls handle for every directive line in order. False at the first refusal, with error
// set to "line N: <what>".
bool ReadDirectives(const std::string& text, const TDirectiveHandler& handle, std::string& error);
