/*
 * Keeps the name request stepping and redrawing while it is open, and turns Enter into a press of
 * the "btnOK" button, looked up in the modal dialog when there is one and otherwise in this
 * window.
 */
#include "game/shell/WndUserName.h"

#include "engine/platform/TKeyCode.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/widgets/YoltButton.h"

namespace YOLT::Velmora {

void WndUserName::PostChildrenInit(const TWindowStyle& style)
{
    WndYolt::PostChildrenInit(style);
    mPace.Apply(*this);
}

bool WndUserName::Update()
{
    // The pace is applied on every step as well as after the children exist, and the whole window
    // manager is invalidated each time.
    mPace.Apply(*this);
    if (TWindowManager* windows = GetWindowManager())
        windows->Invalidate();
    return true;
}

bool WndUserName::OnKeyDown(int key, int)
{
    if (key != TKeyCode::kReturn)
        return false;
    // The button may stand inside this window or beside it in the dialog.
    TWindow* dialog = GetModalParent() != nullptr ? static_cast<TWindow*>(GetModalParent()) : this;
    // If no YoltButton named "btnOK" is found, Enter is still reported as handled and nothing
    // fires.
    if (auto* ok = KindCast<Core::YoltButton>(dialog->FindChild("btnOK", -1)))
        ok->FireCommand(Core::YoltButton::kReleaseCommand);
    return true;
}

} // namespace YOLT::Velmora
