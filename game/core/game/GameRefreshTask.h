#pragma once

// The game object's task in the engine's restore list (run after the display got lost
// surfaces back): the heroine's composed picture is dropped, to be composed again when it
// is next asked for.

#include "engine/foundation/core/TTask.h"

namespace YOLT::Core {

class BaseGame;

class GameRefreshTask final : public TTask
{
public:
    explicit GameRefreshTask(BaseGame* game) : mGame(game) {}

    // True while it has a game.
    bool Ready(TTaskPass pass) override;
    // Releases the heroine's picture (true); without a game false, so the list deletes it.
    bool DoTask() override;

private:
    BaseGame* mGame; // outlives the task: the game's destructor takes it out of the list
};

} // namespace YOLT::Core
