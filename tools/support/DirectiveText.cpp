/*
 * Splits text into lines and each line into blank-separated words, then passes every line whose
 * first word does not start with "#" to the caller's handler, stopping at the first refusal.
 */
#include "tools/support/DirectiveText.h"

#include <sstream>

std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

bool ReadDirectives(const std::string& text, const TDirectiveHandler& handle, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    // Counts every line, including skipped ones, so "line N" matches the line in the text.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> words = SplitWords(line);
        // A word read by >> has at least one character, so words[0][0] exists.
        if (words.empty() || words[0][0] == '#')
            continue;
        std::string what;
        if (!handle(line, words, what)) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        }
    }
    return true;
}
