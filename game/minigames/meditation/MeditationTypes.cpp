/*
 * Registers the meditation minigame's two creators by name: MeditationMiniGame::Create in the
 * activity registry and WndMeditationStats::Create among the window classes.
 */
#include "game/minigames/meditation/MeditationTypes.h"

#include "game/core/WindowClasses.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/minigames/meditation/WndMeditationStats.h"

namespace YOLT::SpaMeditation {

// Must run before either name is looked up.
void RegisterMeditationTypes()
{
    Core::ActivityRegistry::Instance().Register(MeditationMiniGame::kFactoryName,
                                                &MeditationMiniGame::Create);
    Core::SetWindowClassCreator(WndMeditationStats::kTypeName, &WndMeditationStats::Create);
}

} // namespace YOLT::SpaMeditation
