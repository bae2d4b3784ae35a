#pragma once

// The list of players (window type "WndChangePlayer", built by
// "scripts/windows/dialogs/changeplayer.lua"): one check box per player (an engine
// "Button", named exactly like the player) and one label ("lbl" + the name), built as
// this window's own children and laid out in rows by UpdatePlayerGUI. The rows' origins
// and spacing come from the dialog's Lua globals "cbxPy", "lblPy" and "space", which the
// dialog sets before it builds the window (missing ones read 0); they are measured in
// this window. The current player's box starts checked.
//
// A row is found among this window's own children only, by its name and its class (the
// box a TButton, the label a TText), so a player may be called anything: "btnDelete",
// "panel", "WndChangePlayer" or "lbl" followed by another player's name leave the
// dialog's own windows and the other rows alone.
//
// Pages: with the Lua global "rowsShown" (rows one page holds; missing or 0: one page
// for all) the rows go page by page. Only the page shown has its rows shown, and the
// window moves up by the pages before it, so that page's rows stand where the first
// page's stood; the rows keep the places UpdatePlayerGUI gives them inside the window.
// The list opens at the page of the checked box. The dialog's own windows
// "btnPageUp" and "btnPageDown" (shown only where there is a page to go to) and the text
// "lblPage" ("players_page": the page and the number of pages; empty with one page) are
// found in the dialog outside the rows. The mouse wheel over the list turns the pages.
//
// Lua (published by the constructor):
//   GetSelectedPlayer() -> index      the first player whose box is on, or -1
//   SelectFirstValidPlayer()          checks player 0's box (when there is a player) and
//                                     shows its page
//   UpdatePlayerGUI()                 player i's box at y = cbxPy + i x space, its label
//                                     at lblPy + i x space (each keeps its x); then the
//                                     page shown again
//   TurnPlayerPage(step)              the page step pages on (clamped)
// Main thread only.

#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowIdentified.h"

class TButton;
class TText;

namespace YOLT::Velmora {

class WndChangePlayer : public TWindowIdentified<WndChangePlayer, TWindow, "WndChangePlayer">
{
public:
    static constexpr const char* kRowsShownGlobal = "rowsShown";
    static constexpr const char* kPageUpButton = "btnPageUp";
    static constexpr const char* kPageDownButton = "btnPageDown";
    static constexpr const char* kPageText = "lblPage";
    static constexpr const char* kPageString = "players_page";
    static constexpr const char* kLabelPrefix = "lbl";

    WndChangePlayer();

    void PostChildrenInit(const TWindowStyle& style) override;
    // The wheel turns a page.
    bool OnMouseButton(const TPoint& point, int button) override;

    int GetSelectedPlayer();
    void SelectFirstValidPlayer();
    void UpdatePlayerGUI();
    void TurnPlayerPage(int step);
    // The page of the rows shown (0 before the list was laid out), and how many there are.
    int GetPage() const { return mPage < 0 ? 0 : mPage; }
    int GetPageCount() const;

    // The player's check box and label among the rows, or null.
    TButton* FindBox(int player) const;
    TText* FindLabel(int player) const;

    int GetBoxRowY() const { return mBoxRowY; }
    int GetLabelRowY() const { return mLabelRowY; }
    int GetSpacing() const { return mSpacing; }
    int GetRowsShown() const { return mRowsShown; }

private:
    // The child of that name and class T, or null.
    template <class T> T* FindRow(const TString& name) const;
    // The dialog's window of that name outside the rows, or null.
    TWindow* FindDialogWindow(const char* name) const;
    // Shows page (clamped): the rows of other pages hidden, this window moved, the page
    // controls updated.
    void ShowPage(int page);
    void ShowPageControls();
    // The page that holds the checked box, else 0.
    int SelectedPage();

    TLifeline mLifeline;
    int mBoxRowY = 0;
    int mLabelRowY = 0;
    int mSpacing = 0;
    int mRowsShown = 0;
    int mPage = -1; // none shown yet
    int mHomeTop = 0;
};

} // namespace YOLT::Velmora
