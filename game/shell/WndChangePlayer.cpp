#include "game/shell/WndChangePlayer.h"

#include "engine/script/TScript.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/data/UserManager.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"

namespace YOLT::Velmora {

namespace {

int GlobalInt(const char* name)
{
    TScript* script = Core::WindowScript::Get();
    return script != nullptr ? static_cast<int>(script->GetGlobalNumber(name)) : 0;
}

} // namespace

std::unique_ptr<TWindow> WndChangePlayer::Create()
{
    return std::make_unique<WndChangePlayer>();
}

TClassId WndChangePlayer::ClassId()
{
    return reinterpret_cast<TClassId>(&WndChangePlayer::Create);
}

WndChangePlayer::WndChangePlayer()
    : mBoxRowY(GlobalInt("cbxPy")), mLabelRowY(GlobalInt("lblPy")), mSpacing(GlobalInt("space"))
{
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&WndChangePlayer::GetSelectedPlayer>("GetSelectedPlayer")
        .Add<&WndChangePlayer::SelectFirstValidPlayer>("SelectFirstValidPlayer")
        .Add<&WndChangePlayer::UpdatePlayerGUI>("UpdatePlayerGUI");
}

TWindow* WndChangePlayer::FindInDialog(const TString& name)
{
    // The rows may stand inside this window or beside it in the dialog.
    if (TWindow* inside = FindChild(name, -1))
        return inside;
    TModalWindow* dialog = GetModalParent();
    return dialog != nullptr ? dialog->FindChild(name, -1) : nullptr;
}

TButton* WndChangePlayer::FindBox(int player)
{
    const TString name = Core::UserManager::Instance().GetUserName(player);
    return name.Length() > 0 ? WindowCast<TButton>(FindInDialog(name)) : nullptr;
}

void WndChangePlayer::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    Core::UserManager& users = Core::UserManager::Instance();
    for (int i = 0; i < users.UserCount(); ++i) {
        if (users.GetUserName(i) != users.GetCurrentUser())
            continue;
        if (TButton* box = FindBox(i))
            box->SetToggleState(true);
    }
}

int WndChangePlayer::GetSelectedPlayer()
{
    const int count = Core::UserManager::Instance().UserCount();
    for (int i = 0; i < count; ++i) {
        TButton* box = FindBox(i);
        if (box != nullptr && box->GetToggleState())
            return i;
    }
    return -1;
}

void WndChangePlayer::SelectFirstValidPlayer()
{
    if (TButton* box = FindBox(0))
        box->SetToggleState(true);
}

void WndChangePlayer::UpdatePlayerGUI()
{
    Core::UserManager& users = Core::UserManager::Instance();
    for (int i = 0; i < users.UserCount(); ++i) {
        const TString name = users.GetUserName(i);
        if (TWindow* box = FindInDialog(name))
            box->MoveTo(box->GetLeft(), mBoxRowY + i * mSpacing);
        if (TWindow* label = FindInDialog(TString("lbl") + name))
            label->MoveTo(label->GetLeft(), mLabelRowY + i * mSpacing);
    }
}

} // namespace YOLT::Velmora
