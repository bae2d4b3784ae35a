#pragma once
// The folder of the navigation tests' graph files, as the engine's file layer names it
// ("::" + a path of the machine).

#include <string>

inline const std::string kNavFixtures =
    std::string("::") + VELMORA_SOURCE_DIR "/tests/game/core/nav/fixtures/";
