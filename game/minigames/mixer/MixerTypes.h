#pragma once

// The Mixer's one registration call (an area registration, listed in game/areas/GameAreas):
// the activity "Mixer" and the rows of the game's window class list that are the Mixer's
// ("WndMixerStats", "MixerTutorialButtonWindow"). Registering again keeps the first
// creators.

namespace YOLT::MixerMinigame {

void RegisterMixerTypes();

} // namespace YOLT::MixerMinigame
