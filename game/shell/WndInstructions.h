#pragma once

// The instructions (window type "WndInstructions", built by
// "scripts/windows/wndinstructions.lua"): how-to pages, each a window script of its own,
// shown one at a time in the child "ContentWindow". The page buttons stand outside that
// area and call FillContentWindow; it opens on "scripts/windows/howto/basics.lua".
//
// A page may hold a window "CustomerRollOvers" whose children are roll-over pictures:
// they start hidden, and the page's buttons show them (EnableWindow).
//
// The old page's windows are taken out and deleted after the current event, so a button
// of the old page that asked for the new one finishes its own work first.
//
// Lua (published by the constructor): FillContentWindow(file). Main thread only.

#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowIdentified.h"

namespace YOLT::Velmora {

class WndInstructions : public TWindowIdentified<WndInstructions, TWindow, "WndInstructions">
{
public:
    static constexpr const char* kContentWindow = "ContentWindow";
    static constexpr const char* kRollOvers = "CustomerRollOvers";
    static constexpr const char* kFirstPage = "scripts/windows/howto/basics.lua";

    WndInstructions();

    void PostChildrenInit(const TWindowStyle& style) override;
    bool Update() override { return false; }

    // Replaces the page in "ContentWindow" with the window script file; nothing without
    // that window.
    void FillContentWindow(TString file);

private:
    TLifeline mLifeline;
};

} // namespace YOLT::Velmora
