#pragma once

// Where the tests that play on the game's own content write the frames they reach, for
// whoever looks at the screens: the folder VELMORA_FRAMES names, or an empty path when it
// is not set (then no frames are written).

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path FramesFolder()
{
    const char* folder = std::getenv("VELMORA_FRAMES");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}
