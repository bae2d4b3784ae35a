#pragma once

// A plain window of its own class name ("MixerTutorialButtonWindow"), so that the
// Mixer's tutorial window scripts can hold their buttons (one of which may call
// FinishTutorial) in a panel of the Mixer's own. Everything else is TWindow's.

#include "engine/ui/window/TWindowIdentified.h"

namespace YOLT::MixerMinigame {

class MixerTutorialButtonWindow
    : public TWindowIdentified<MixerTutorialButtonWindow, TWindow, "MixerTutorialButtonWindow">
{
};

} // namespace YOLT::MixerMinigame
