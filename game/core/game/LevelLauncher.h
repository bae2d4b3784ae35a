#pragma once

// How the game object starts the level the player reached once a minigame that leads into
// it has finished (WhatFollows::LevelReached): through the loading window, which only the
// windows above serve (LoadingLevelLauncher). Without one the minigame ends as usual.

#include "engine/foundation/core/TString.h"

#include <cstdint>

namespace YOLT::Core {

class LevelLauncher
{
public:
    virtual ~LevelLauncher() = default;

    // Puts the loading window in the top modal window's place at once, loading the
    // level key's sublevel with the spa's common assets; it starts the level after the
    // last asset. False, with a log line, when the loading window did not open.
    virtual bool StartLevel(const TString& key, int32_t sublevel) = 0;
};

} // namespace YOLT::Core
