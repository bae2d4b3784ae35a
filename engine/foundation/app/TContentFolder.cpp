/*
 * Chooses between two candidate folders by whether each holds an assets directory. The error_code
 * overload makes a missing or unreadable folder count as holding no content instead of throwing.
 */
#include "engine/foundation/app/TContentFolder.h"

#include <filesystem>
#include <system_error>

namespace {

bool HoldsContent(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder / "assets", error);
}

} // namespace

std::string TContentFolder::Find(const std::string& executableFolder,
                                 const std::string& installedFromExecutable)
{
    if (executableFolder.empty() || HoldsContent(executableFolder))
        return executableFolder;
    if (installedFromExecutable.empty())
        return executableFolder;
    const std::filesystem::path installed =
        (std::filesystem::path(executableFolder) / installedFromExecutable).lexically_normal();
    if (!HoldsContent(installed))
        return executableFolder;
    std::string folder = installed.string();
    // The normalised path loses the trailing slash: "/opt/bin/" with "../share/velmora" gives
    // "/opt/share/velmora", so the slash is added back.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}
