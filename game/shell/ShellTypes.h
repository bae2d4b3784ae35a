#pragma once

// The shell's window classes: the main menu ("WndMainMenu"), the name request
// ("WndUserName"), the player list ("WndChangePlayer") and the level selector
// ("WndLevelSelectorX"). ProvideShellWindowClasses fills their rows of the game's window
// class list before the start-up registers them; called by the game's entry and tests.

namespace YOLT::Velmora {

void ProvideShellWindowClasses();

} // namespace YOLT::Velmora
