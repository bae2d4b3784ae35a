#include "tools/support/GameContent.h"

#include "engine/foundation/app/TContentFolder.h"
#include "engine/platform/TSystemPaths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string FindGameContent(const char* tool, const char* how)
{
    // The tool's own folder, when the system names it, and else the current one; the
    // game's content is found from there as the game finds its own.
    std::string own = TSystemPaths::GetExecutableFolder();
    if (own.empty())
        own = "./";
    const std::string folder = TContentFolder::Find(own, "..");
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(folder) / "assets", error))
        return folder;
    const std::string above = std::filesystem::path(own + "..").lexically_normal().string();
    std::fprintf(stderr,
                 "%s: no game content: %s/assets/ is missing; pass %s, the folder that "
                 "holds assets/\n",
                 tool, above.substr(0, above.find_last_not_of('/') + 1).c_str(), how);
    return std::string();
}
