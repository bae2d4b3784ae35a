#pragma once

// The level selector's task in the engine's restore list: after the display got lost
// surfaces back, the selector makes its generated textures again (its map pages, grey
// countries, locked badge and glow). The selector's registration takes the task out of
// the list before the selector goes.

#include "engine/foundation/core/TTask.h"

namespace YOLT::Core {

class WndLevelSelectorX;

class LevelSelectorRefreshTask final : public TTask
{
public:
    explicit LevelSelectorRefreshTask(WndLevelSelectorX* selector) : mSelector(selector) {}

    // True while it has a selector.
    bool Ready(TTaskPass pass) override;
    // Rebuilds the selector's textures (true: the task stays listed); false without one.
    bool DoTask() override;

private:
    WndLevelSelectorX* mSelector; // outlives the task (see the top)
};

} // namespace YOLT::Core
