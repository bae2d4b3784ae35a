#include "game/shell/ShellTypes.h"

#include "game/core/WindowClasses.h"
#include "game/shell/WndChangePlayer.h"
#include "game/shell/WndLevelSelectorX.h"
#include "game/shell/WndMainMenu.h"
#include "game/shell/WndUserName.h"

namespace YOLT::Velmora {

void ProvideShellWindowClasses()
{
    Core::SetWindowClassCreator("WndMainMenu", &WndMainMenu::Create);
    Core::SetWindowClassCreator("WndUserName", &WndUserName::Create);
    Core::SetWindowClassCreator("WndChangePlayer", &WndChangePlayer::Create);
    Core::SetWindowClassCreator("WndLevelSelectorX", &Core::WndLevelSelectorX::Create);
}

void RegisterShellTypes()
{
    ProvideShellWindowClasses();
}

} // namespace YOLT::Velmora
