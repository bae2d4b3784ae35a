#include "tools/support/GameContent.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string FindGameContent(const char* tool, const char* how)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const std::string folder = error ? std::string(".") : self.parent_path().parent_path().string();
    if (fs::is_directory(fs::path(folder) / "assets", error))
        return folder + "/";
    std::fprintf(stderr,
                 "%s: no game content: %s/assets/ is missing; pass %s, the folder that "
                 "holds assets/\n",
                 tool, folder.c_str(), how);
    return std::string();
}
