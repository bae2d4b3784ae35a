#pragma once

// The game object's way into the level reached after a minigame: the loading window
// opened at once (StartActivityThroughLoading).

#include "game/core/game/LevelLauncher.h"

namespace YOLT::Core {

class LoadingLevelLauncher final : public LevelLauncher
{
public:
    // The level key and the loading window's script.
    static constexpr const char* kNoLoadingWindowLog =
        "activity: no loading window \"WndLoading\" in %s; level \"%s\" is not started and the "
        "minigame ends";

    bool StartLevel(const TString& key, int32_t sublevel) override;
};

} // namespace YOLT::Core
