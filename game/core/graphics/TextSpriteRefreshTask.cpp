/*
 * Both methods test the sprite pointer: with a sprite the task is ready and marks it dirty.
 */
#include "game/core/graphics/TextSpriteRefreshTask.h"

#include "game/core/graphics/TextSprite.h"

namespace YOLT::Core {

bool TextSpriteRefreshTask::Ready(TTaskPass pass)
{
    (void)pass;
    return mSprite != nullptr;
}

bool TextSpriteRefreshTask::DoTask()
{
    if (mSprite == nullptr)
        return false;
    mSprite->MarkDirty();
    return true;
}

} // namespace YOLT::Core
