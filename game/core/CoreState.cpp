/*
 * Puts the core's process-wide objects back as a new process has them, in one pass: the game
 * object is destroyed first, then the players, the dragged entity, each registry, the window class
 * creators, the display state and the typing pace.
 */
#include "game/core/CoreState.h"

#include "game/core/WindowClasses.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/anim/EaseFunctionRegistry.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/data/UserManager.h"
#include "game/core/display/DisplaySettings.h"
#include "game/core/display/ScreenTransform.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltText.h"

namespace YOLT::Core {

void ResetCoreState()
{
    // The game object first: its activities still use the registries' objects.
    BaseGame::Destroy();
    // Same order as StopGame: the players go after the game object, whose user data CreateGame
    // attached to them.
    UserManager::Destroy();
    DraggableEntity::ClearDragged();
    ActivityRegistry::Instance().Clear();
    EntityRegistry::Instance().Clear();
    UpgradeRegistry::Instance().Clear();
    Tweening::EaseFunctionRegistry::Clear();
    // Only the creators go; the start-up's area registration calls stay with the process entry.
    ResetWindowClasses();
    DisplaySettings::Instance().Reset();
    ScreenTransform::Instance().Reset();
    YoltText::ResetTypingPace();
}

} // namespace YOLT::Core
