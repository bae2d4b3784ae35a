/*
 * Hooks the catching minigame into the game's registries: the activity factory, the Lua creators
 * that build the gardener and the mentor from script tables, and the results window's creator.
 */
#include "game/minigames/sandalwood/SandalwoodTypes.h"

#include "game/core/WindowClasses.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/minigames/sandalwood/Sandalwood.h"
#include "game/minigames/sandalwood/WndSandalwoodStats.h"

namespace YOLT::SandalwoodMinigame {

void RegisterSandalwoodTypes()
{
    Core::ActivityRegistry::Instance().Register(Sandalwood::kFactoryName, &Sandalwood::Create);
    // These names must match the creators the level scripts call.
    Core::EntityRegistry::Instance().Register("GardenerJade", &Sandalwood::CreateGardener);
    Core::EntityRegistry::Instance().Register("Mentor", &Sandalwood::CreateMentor);
    Core::SetWindowClassCreator(WndSandalwoodStats::kTypeName, &WndSandalwoodStats::Create);
}

} // namespace YOLT::SandalwoodMinigame
