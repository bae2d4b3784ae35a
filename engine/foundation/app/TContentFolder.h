#pragma once

#include <string>

// The folder whose "assets/" holds the game's content; the game makes it its working
// folder at start, whatever folder it was started from.
class TContentFolder
{
public:
    // executableFolder itself when it holds "assets/" (a build folder, or a folder the
    // game was copied into with its content); else the installed content folder,
    // installedFromExecutable (such as "../share/velmora") taken relative to
    // executableFolder, when that one holds "assets/"; else executableFolder. Both
    // folders are given and returned with a trailing "/"; the installed one is returned
    // without "." and ".." steps.
    static std::string Find(const std::string& executableFolder,
                            const std::string& installedFromExecutable);
};
