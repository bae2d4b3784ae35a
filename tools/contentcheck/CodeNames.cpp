/*
 * Reads the code-name list line by line into two vectors: plain names and "string:" keys go to
 * mNames, and "text:" lines go to mTexts. Each line is trimmed first, and blank lines and '#'
 * lines are skipped. Every entry records its place as the file's name (without its folder) plus
 * the line number. Loading stops at the first line it cannot understand and sets reason; entries
 * read before that line stay in the vectors.
 */
#include "tools/contentcheck/CodeNames.h"

#include "tools/support/ToolFiles.h"

#include <filesystem>
#include <sstream>

namespace {

constexpr size_t kMaxListBytes = 1u << 20;
constexpr const char* kStringPrefix = "string:";
constexpr const char* kTextPrefix = "text:";

// A line holding only spaces, tabs or carriage returns becomes "", so a Windows line ending alone
// counts as blank.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool StartsWith(const std::string& text, const char* start)
{
    return text.compare(0, std::char_traits<char>::length(start), start) == 0;
}

// "SCRIPT WINDOW TEXT": false when a part is missing.
bool ReadText(const std::string& line, TCodeText& text)
{
    std::istringstream parts(line);
    // The script and the window are the first two whitespace-separated words, and getline takes
    // the rest as the template, which may hold spaces. For example, "menu.lua Title Hello there"
    // gives script menu.lua, window Title and template "Hello there".
    parts >> text.mScript >> text.mWindow;
    std::getline(parts, text.mTemplate);
    text.mTemplate = Trim(text.mTemplate);
    return !text.mScript.empty() && !text.mWindow.empty() && !text.mTemplate.empty();
}

} // namespace

bool CodeNames::Load(const std::string& path, std::string& reason)
{
    std::string text;
    if (!ReadWholeFile(path, kMaxListBytes, text, reason))
        return false;
    const std::string shown = std::filesystem::path(path).filename().string();
    std::istringstream lines(text);
    std::string line;
    // number counts every line read, comments and blank lines included, so mWhere matches the line
    // numbers of the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        TCodeName entry;
        entry.mWhere = shown + ":" + std::to_string(number);
        // A "text:" line goes only to mTexts and never becomes a name.
        if (StartsWith(line, kTextPrefix)) {
            TCodeText text;
            text.mWhere = entry.mWhere;
            if (!ReadText(Trim(line.substr(std::char_traits<char>::length(kTextPrefix))), text)) {
                reason = entry.mWhere + ": a text line names a script, a window and the text";
                return false;
            }
            mTexts.push_back(text);
            continue;
        }
        if (StartsWith(line, kStringPrefix)) {
            entry.mIsStringKey = true;
            line = Trim(line.substr(std::char_traits<char>::length(kStringPrefix)));
        }
        // A bare "string:" with nothing after it is rejected here, as is any name with an inner
        // space or tab.
        if (line.empty() || line.find_first_of(" \t") != std::string::npos) {
            reason = entry.mWhere + ": one name a line, without spaces";
            return false;
        }
        entry.mName = line;
        mNames.push_back(entry);
    }
    return true;
}
