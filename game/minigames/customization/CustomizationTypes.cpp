/*
 * Registers the dressing activity's factory under its factory name, along with the two Lua
 * creators.
 */
#include "game/minigames/customization/CustomizationTypes.h"

#include "game/core/activity/ActivityRegistry.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/minigames/customization/CustomizeJadeGame.h"

namespace YOLT::CustomizationMinigame {

void RegisterCustomizationTypes()
{
    Core::ActivityRegistry::Instance().Register(CustomizeJadeGame::kFactoryName,
                                                &CustomizeJadeGame::Create);
    // Both creators go through CustomizeJadeGame's statics and attach to the current activity, so
    // when they are called under another activity they build nothing.
    Core::EntityRegistry::Instance().Register("CustomizableJade",
                                              &CustomizeJadeGame::CreateHeroine);
    Core::EntityRegistry::Instance().Register("DressItemPalette",
                                              &CustomizeJadeGame::CreatePalette);
}

} // namespace YOLT::CustomizationMinigame
