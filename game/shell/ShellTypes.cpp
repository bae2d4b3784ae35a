/*
 * Maps each shell window type name, as the window scripts use it, to the Create factory of its
 * class in the game's window class list.
 */
#include "game/shell/ShellTypes.h"

#include "game/core/WindowClasses.h"
#include "game/shell/ComicWindow.h"
#include "game/shell/WndChangePlayer.h"
#include "game/shell/WndCredits.h"
#include "game/shell/WndHighScores.h"
#include "game/shell/WndInstructions.h"
#include "game/shell/WndLevelSelectorX.h"
#include "game/shell/WndMainMenu.h"
#include "game/shell/WndOptions.h"
#include "game/shell/WndPlayerFileNotice.h"
#include "game/shell/WndUserName.h"

namespace YOLT::Velmora {

void ProvideShellWindowClasses()
{
    Core::SetWindowClassCreator("WndMainMenu", &WndMainMenu::Create);
    Core::SetWindowClassCreator("WndUserName", &WndUserName::Create);
    Core::SetWindowClassCreator("WndChangePlayer", &WndChangePlayer::Create);
    // The level selector's class sits in the Core namespace, unlike the other shell windows here.
    Core::SetWindowClassCreator("WndLevelSelectorX", &Core::WndLevelSelectorX::Create);
    Core::SetWindowClassCreator("WndOptions", &WndOptions::Create);
    Core::SetWindowClassCreator("WndHighScores", &WndHighScores::Create);
    Core::SetWindowClassCreator("WndInstructions", &WndInstructions::Create);
    Core::SetWindowClassCreator("WndCredits", &WndCredits::Create);
    Core::SetWindowClassCreator("WndPlayerFileNotice", &WndPlayerFileNotice::Create);
    Core::SetWindowClassCreator("ComicWindow", &ComicWindow::Create);
}

void RegisterShellTypes()
{
    // For the shell, registering its types means filling these window classes; nothing else is
    // added.
    ProvideShellWindowClasses();
}

} // namespace YOLT::Velmora
