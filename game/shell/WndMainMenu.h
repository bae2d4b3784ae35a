#pragma once

// The title screen (window type "WndMainMenu", built by "scripts/windows/wndmainmenu.lua"):
// the welcome line with the player's name, foam bubbles rising over it and the menu
// music. With no player yet it queues the name request
// ("scripts/windows/dialogs/requestname.lua") for the dialog flow instead. Before it, when
// the player file was damaged or could not be opened, it queues the notice that says what
// that cost ("scripts/windows/wndplayerfilenotice.lua", UserManager::TakePlayerFileNotice).
// With players but none current (the damage took the current one), it queues the players
// ("scripts/windows/dialogs/changeplayer.lua"), so that who plays is chosen first.
//
// The bubbles are the effects "particlesystems/bubble_particle_1.lua", "_2", ... up to
// the first that is missing; each sizes itself as it loads and emits without being told.
//
// With no player yet and the setting "player" given (velmora "options=player=Mira"), that
// player is made instead of asking: scripted runs of the game start that way.
//
// Window script: a YoltText "lblWelcome" (filled with the string "welcomeplayer" and the
// player's name), a button "btnEnding" (the ending comic: shown only once the current
// player's stored record has the last day of the last level won) and the style key "bgm"
// (the music it sets).
//
// Lua (published by the constructor): SetWelcomeName(). Main thread only.

#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/DeveloperStart.h"
#include "game/core/windows/DecorationPace.h"
#include "game/core/windows/WndYolt.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLuaParticleSystem;

namespace YOLT::Velmora {

class WndMainMenu : public TWindowIdentified<WndMainMenu, Core::WndYolt, "WndMainMenu">
{
public:
    // A step moves the fastest bubble about a pixel and a half: stepping more often
    // would redraw the screen for changes too small to see. Once the player rests the
    // window is updated (and the screen drawn) every kRestPeriodMs, the bubbles moving
    // by all the whole periods that passed at once (up to kMostStepMs in one step).
    static constexpr int kPeriodMs = 33;
    static constexpr int kRestPeriodMs = 100;
    static constexpr int kMostStepMs = kRestPeriodMs / kPeriodMs * kPeriodMs;
    static constexpr const char* kBubbleFormat = "particlesystems/bubble_particle_%i.lua";
    static constexpr const char* kNameRequest = "scripts/windows/dialogs/requestname.lua";
    static constexpr const char* kPlayerSetting = Core::kDeveloperPlayerSetting;
    static constexpr const char* kEndingButton = "btnEnding";

    WndMainMenu();
    ~WndMainMenu() override;

    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    // Moves the bubbles on by as many whole periods as the window's clock has passed since
    // they last moved, in steps of at most kMostStepMs, and asks for a frame when they
    // moved. True.
    bool Update() override;

    // "lblWelcome" := the welcome word and the current player's name (empty without a
    // current player); "btnEnding" shown when that player has seen the ending.
    void SetWelcomeName();
    // Whether the current player's stored record has the last day won.
    static bool HasSeenEnding();
    size_t GetBubbleCount() const { return mBubbles.size(); }

private:
    void ShowEndingButton(bool shown);
    // The front end's line: the player greeted and the stored record (ShellReport).
    static void ReportWelcome(const TString& player);

    TLifeline mLifeline;
    std::vector<std::unique_ptr<TLuaParticleSystem>> mBubbles;
    Core::DecorationPace mPace{kPeriodMs, kRestPeriodMs};
    uint32_t mPreviousUpdate = 0; // the window's clock at its previous update
    uint32_t mUnstepped = 0;      // ms passed that the bubbles have not moved by yet
};

} // namespace YOLT::Velmora
