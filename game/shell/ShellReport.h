#pragma once

// Lines the front-end windows add to the game's report of its state (GameStateReport),
// for scripts that drive the real window and wait for what a window did:
//
//   options: sound 85 music 85 full screen off knob:soundVolumeSlider=X,Y ...
//   options: saved sound 40 music 85
//   options: full screen on
//   high scores: 5 rows, best Mira $ 812.00
//   instructions: page scripts/windows/howto/basics.lua
//   credits: 24 lines rolling
//   credits: rolling again
//   menu: welcome Mira: 6 days won, money 812
//   players: 8 players, page 2 of 2, checked Mira
//
// (volumes in percent; knob middles in window pixels, as the state line places
// buttons; the welcome line with the current player's stored record, "menu: no player"
// without one). Written, flushed, only where the environment asks for the state report
// (VELMORA_STATE_REPORT=1); tests may send them to a file of their own. Main thread only.

#include "engine/foundation/core/TString.h"

#include <cstdio>

namespace YOLT::Velmora {

class ShellReport
{
public:
    // One line (without its end).
    static void Say(const TString& line);
    // Lines go to out from now on (null: nowhere); tests give their own file and call
    // Reset afterwards.
    static void SetOutput(std::FILE* out);
    // Back to what the environment asks for.
    static void Reset();
};

} // namespace YOLT::Velmora
