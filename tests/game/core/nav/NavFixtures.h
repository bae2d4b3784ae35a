#pragma once
// The navigation tests' graph files, as the engine's file layer names them.

#include "tests/support/DiskFixture.h"

#include <string>

// The virtual path of the graph file name (mapped into the path map).
inline std::string NavFixture(const std::string& name)
{
    return DiskFixture(VELMORA_SOURCE_DIR "/tests/game/core/nav/fixtures/" + name);
}
