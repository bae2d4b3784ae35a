#pragma once

// The shell's window classes: the main menu ("WndMainMenu"), the name request
// ("WndUserName"), the player list ("WndChangePlayer"), the level selector
// ("WndLevelSelectorX"), the options ("WndOptions"), the high scores ("WndHighScores"),
// the instructions ("WndInstructions"), the credits ("WndCredits"), the comic pages
// ("ComicWindow") and the notice about the player file ("WndPlayerFileNotice").
// ProvideShellWindowClasses fills their rows of the game's window class list before the start-up
// registers them; called by the game's entry and tests. RegisterShellTypes is the shell's
// registration call in the list of the game's areas.

namespace YOLT::Velmora {

void ProvideShellWindowClasses();
void RegisterShellTypes();

} // namespace YOLT::Velmora
