/*
 * Scans Markdown text character by character for source-tree paths, counting lines on each
 * newline. A candidate starts only where no name or placeholder character precedes it and runs
 * over name characters. It is dropped when a placeholder follows it.
 */
#include "tests/docs/TDocumentedPaths.h"

#include <cctype>
#include <cstring>

namespace {

const char* const kTopFolders[] = {"engine", "game",       "tests", "tools",     "bench", "fuzz",
                                   "assets", "assets-src", "cmake", "packaging", "docs",  ".ci"};

// A character a file or folder name of the tree may hold.
bool InName(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::strchr("_-.+/", c) != nullptr;
}

// Characters that say the path goes on with a placeholder.
bool IsPlaceholder(char c)
{
    return std::strchr("<*{$[", c) != nullptr;
}

} // namespace

std::vector<TDocumentedPaths::TPath> TDocumentedPaths::Find(const std::string& text)
{
    std::vector<TPath> paths;
    int line = 1;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n') {
            ++line;
            continue;
        }
        if (at > 0 && (InName(text[at - 1]) || IsPlaceholder(text[at - 1])))
            continue;
        bool top = false;
        for (const char* folder : kTopFolders) {
            const size_t length = std::strlen(folder);
            // The slash check rejects words that merely start with a folder name. In "assets-src/"
            // the entry assets fails on the '-', and the later entry assets-src matches.
            if (text.compare(at, length, folder) == 0 && at + length < text.size() &&
                text[at + length] == '/') {
                top = true;
                break;
            }
        }
        if (!top)
            continue;
        size_t end = at;
        while (end < text.size() && InName(text[end]))
            ++end;
        const bool placeholder = end < text.size() && IsPlaceholder(text[end]);
        std::string path = text.substr(at, end - at);
        // Jumping to the path's last character resumes the scan right after it. A newline ends a
        // path, so that newline is still reached and counted.
        at = end - 1;
        if (placeholder)
            continue;
        while (!path.empty() && std::strchr(".,:;", path.back()) != nullptr)
            path.pop_back();
        paths.push_back({line, path});
    }
    return paths;
}
