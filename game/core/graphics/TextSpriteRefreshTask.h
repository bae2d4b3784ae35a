#pragma once

// The restore-list task of a text sprite: after the display restored its surfaces it
// marks the sprite dirty, so the sprite renders its text again on its next draw. The
// sprite's RefreshTaskRegistration takes the task out of the list when the sprite dies.

#include "engine/foundation/core/TTask.h"

namespace YOLT::Core {

class TextSprite;

class TextSpriteRefreshTask final : public TTask
{
public:
    explicit TextSpriteRefreshTask(TextSprite* sprite) : mSprite(sprite) {}

    // True while it has a sprite.
    bool Ready(TTaskPass pass) override;
    // Marks the sprite dirty (true); without a sprite false, so the list deletes it.
    bool DoTask() override;

private:
    TextSprite* mSprite; // outlives the task: the sprite's destructor removes it
};

} // namespace YOLT::Core
