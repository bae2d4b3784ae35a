#pragma once

// The list of players (window type "WndChangePlayer", built by
// "scripts/windows/dialogs/changeplayer.lua"): one check box per player (an engine
// "Button", named exactly like the player) and one label ("lbl" + the name), laid out
// in rows by UpdatePlayerGUI. The rows' origins and spacing come from the dialog's Lua
// globals "cbxPy", "lblPy" and "space", which the dialog sets before it builds the
// window (missing ones read 0). The current player's box starts checked.
//
// Lua (published by the constructor):
//   GetSelectedPlayer() -> index      the first player whose box is on, or -1
//   SelectFirstValidPlayer()          checks player 0's box (when there is a player)
//   UpdatePlayerGUI()                 player i's box at y = cbxPy + i x space, its label
//                                     at lblPy + i x space (each keeps its x)
// Main thread only.

#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindow.h"

#include <memory>

class TButton;

namespace YOLT::Velmora {

class WndChangePlayer : public TWindow
{
public:
    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    WndChangePlayer();

    const char* GetClassName() const override { return "WndChangePlayer"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
    void PostChildrenInit(const TWindowStyle& style) override;

    int GetSelectedPlayer();
    void SelectFirstValidPlayer();
    void UpdatePlayerGUI();

    int GetBoxRowY() const { return mBoxRowY; }
    int GetLabelRowY() const { return mLabelRowY; }
    int GetSpacing() const { return mSpacing; }

private:
    // The player's check box in the dialog, or null.
    TButton* FindBox(int player);
    TWindow* FindInDialog(const TString& name);

    TLifeline mLifeline;
    int mBoxRowY = 0;
    int mLabelRowY = 0;
    int mSpacing = 0;
};

} // namespace YOLT::Velmora
