/*
 * Lays out one check box and one label per player in rows whose positions come from script
 * globals, and splits the rows into pages. Rows are found by exact name and class among this
 * window's own children. Construction reads the globals and publishes four methods to Lua;
 * PostChildrenInit records the home top and checks the current player's box. Every page change
 * goes through ShowPage, which hides other pages' rows, moves the window, refreshes the page
 * controls found elsewhere in the dialog and writes a report line.
 */
#include "game/shell/WndChangePlayer.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/script/TScript.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowServices.h"
#include "game/core/data/UserManager.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/shell/ShellReport.h"

#include <algorithm>
#include <vector>

namespace YOLT::Velmora {

namespace {

// Without a window script, every global reads 0.
int GlobalInt(const char* name)
{
    TScript* script = Core::WindowScript::Get();
    return script != nullptr ? static_cast<int>(script->GetGlobalNumber(name)) : 0;
}

void Show(TWindow* window, bool shown)
{
    if (window == nullptr)
        return;
    const unsigned int flags = window->GetFlags();
    window->SetFlags(shown ? flags | TWindow::kShown : flags & ~TWindow::kShown);
}

} // namespace

// The globals are read once, here, so the dialog must set them before it builds this window; a
// negative rowsShown counts as 0, which puts all rows on one page.
WndChangePlayer::WndChangePlayer()
    : mBoxRowY(GlobalInt("cbxPy")), mLabelRowY(GlobalInt("lblPy")), mSpacing(GlobalInt("space")),
      mRowsShown(std::max(GlobalInt(kRowsShownGlobal), 0))
{
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, mLifeline)
        .Add<&WndChangePlayer::GetSelectedPlayer>("GetSelectedPlayer")
        .Add<&WndChangePlayer::SelectFirstValidPlayer>("SelectFirstValidPlayer")
        .Add<&WndChangePlayer::UpdatePlayerGUI>("UpdatePlayerGUI")
        .Add<&WndChangePlayer::TurnPlayerPage>("TurnPlayerPage");
}

template <class T> T* WndChangePlayer::FindRow(const TString& name) const
{
    for (const std::unique_ptr<TWindow>& child : GetChildren()) {
        if (child->GetName() != name)
            continue;
        // A child with the right name but another class is passed over and the search goes on, so
        // a player named like some other window is not mistaken for that window's row.
        if (T* row = KindCast<T>(child.get()))
            return row;
    }
    return nullptr;
}

TButton* WndChangePlayer::FindBox(int player) const
{
    const TString name = Core::UserManager::Instance().GetUserName(player);
    // An empty name finds nothing, so a nameless index gives null instead of matching an unnamed
    // child.
    return name.Length() > 0 ? FindRow<TButton>(name) : nullptr;
}

TText* WndChangePlayer::FindLabel(int player) const
{
    const TString name = Core::UserManager::Instance().GetUserName(player);
    return name.Length() > 0 ? FindRow<TText>(TString(kLabelPrefix) + name) : nullptr;
}

TWindow* WndChangePlayer::FindDialogWindow(const char* name) const
{
    TModalWindow* dialog = GetModalParent();
    if (dialog == nullptr)
        return nullptr;
    // Depth first, children front to back, never into the rows.
    std::vector<const TWindow*> pending{dialog};
    while (!pending.empty()) {
        const TWindow* window = pending.back();
        pending.pop_back();
        const TWindow::TChildList& children = window->GetChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            // Skipping this window keeps its rows, which may carry any player's name, out of the
            // search.
            if (child->get() != this)
                pending.push_back(child->get());
        }
        if (window != dialog && window->GetName() == TString(name))
            return const_cast<TWindow*>(window);
    }
    return nullptr;
}

void WndChangePlayer::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // The top after layout is the home position that every page offset is measured from.
    mHomeTop = GetTop();
    Core::UserManager& users = Core::UserManager::Instance();
    for (int i = 0; i < users.UserCount(); ++i) {
        // Each player whose name equals the current user's gets a checked box.
        if (users.GetUserName(i) != users.GetCurrentUser())
            continue;
        if (TButton* box = FindBox(i))
            box->SetToggleState(true);
    }
}

bool WndChangePlayer::OnMouseButton(const TPoint& point, int button)
{
    // Wheel away goes back a page and wheel toward goes on a page; both events are consumed.
    if (button == TEvent::kWheelAway) {
        TurnPlayerPage(-1);
        return true;
    }
    if (button == TEvent::kWheelToward) {
        TurnPlayerPage(1);
        return true;
    }
    return TWindow::OnMouseButton(point, button);
}

int WndChangePlayer::GetSelectedPlayer()
{
    const int count = Core::UserManager::Instance().UserCount();
    for (int i = 0; i < count; ++i) {
        TButton* box = FindBox(i);
        // If several boxes are checked, the lowest index wins.
        if (box != nullptr && box->GetToggleState())
            return i;
    }
    return -1;
}

void WndChangePlayer::SelectFirstValidPlayer()
{
    TButton* box = FindBox(0);
    if (box == nullptr)
        return;
    box->SetToggleState(true);
    ShowPage(0);
}

void WndChangePlayer::UpdatePlayerGUI()
{
    Core::UserManager& users = Core::UserManager::Instance();
    // Starting from the present height means the window only grows.
    int bottom = GetHeight();
    for (int i = 0; i < users.UserCount(); ++i) {
        if (TButton* box = FindBox(i)) {
            box->MoveTo(box->GetLeft(), mBoxRowY + i * mSpacing);
            bottom = std::max(bottom, box->GetRect().bottom);
        }
        if (TText* label = FindLabel(i)) {
            label->MoveTo(label->GetLeft(), mLabelRowY + i * mSpacing);
            bottom = std::max(bottom, label->GetRect().bottom);
        }
    }
    // Every row lies inside the window, so that a click reaches it on any page.
    SetSize(GetWidth(), bottom);
    // On the first layout mPage is still -1, so the list opens at the checked player's page; later
    // layouts keep the page already shown.
    ShowPage(mPage < 0 ? SelectedPage() : mPage);
}

int WndChangePlayer::GetPageCount() const
{
    const int count = Core::UserManager::Instance().UserCount();
    if (mRowsShown <= 0 || count <= mRowsShown)
        return 1;
    // Rounds up: 8 players at 5 rows a page give (8 + 4) / 5 = 2 pages.
    return (count + mRowsShown - 1) / mRowsShown;
}

int WndChangePlayer::SelectedPage()
{
    const int selected = GetSelectedPlayer();
    // Player 0 and no checked player (-1) both give page 0; with 5 rows a page, player 7 gives
    // page 1.
    return selected > 0 && mRowsShown > 0 ? selected / mRowsShown : 0;
}

void WndChangePlayer::TurnPlayerPage(int step)
{
    ShowPage(GetPage() + step);
}

void WndChangePlayer::ShowPage(int page)
{
    mPage = std::clamp(page, 0, GetPageCount() - 1);
    const int count = Core::UserManager::Instance().UserCount();
    for (int i = 0; i < count; ++i) {
        const bool shown = mRowsShown <= 0 || i / mRowsShown == mPage;
        Show(FindBox(i), shown);
        Show(FindLabel(i), shown);
    }
    // Page 1 with 5 rows 30 pixels apart moves the window 150 pixels above its home top, so rows 5
    // to 9 stand where rows 0 to 4 stood.
    MoveTo(GetLeft(), mHomeTop - mPage * mRowsShown * mSpacing);
    ShowPageControls();
    InvalidateWindows();
    const int selected = GetSelectedPlayer();
    const TString checked =
        selected >= 0 ? Core::UserManager::Instance().GetUserName(selected) : TString("-");
    ShellReport::Say(TString::Printf("players: %d players, page %d of %d, checked %s", count,
                                     mPage + 1, GetPageCount(), checked.CStr()));
}

void WndChangePlayer::ShowPageControls()
{
    const int pages = GetPageCount();
    Show(FindDialogWindow(kPageUpButton), mPage > 0);
    Show(FindDialogWindow(kPageDownButton), mPage < pages - 1);
    auto* text = KindCast<TText>(FindDialogWindow(kPageText));
    if (text == nullptr)
        return;
    TString line;
    // With one page the text is set empty, which clears any earlier page count.
    if (pages > 1)
        line = TPlatform::LocalTextWith(
            kPageString, {TString::Printf("%d", mPage + 1), TString::Printf("%d", pages)});
    text->SetText(line);
}

} // namespace YOLT::Velmora
