/*
 * Hooks the Mixer into the game's factories: its two window classes by name and its activity by
 * type id, so scripts and the activity registry can build them.
 */
#include "game/minigames/mixer/MixerTypes.h"

#include "game/core/WindowClasses.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/minigames/mixer/Mixer.h"
#include "game/minigames/mixer/MixerTutorialButtonWindow.h"
#include "game/minigames/mixer/WndMixerStats.h"

namespace YOLT::MixerMinigame {

void RegisterMixerTypes()
{
    Core::SetWindowClassCreator("WndMixerStats", &WndMixerStats::Create);
    Core::SetWindowClassCreator("MixerTutorialButtonWindow", &MixerTutorialButtonWindow::Create);
    Core::ActivityRegistry::Instance().Register(Mixer::TypeId(), &Mixer::Create);
}

} // namespace YOLT::MixerMinigame
