#pragma once

// The game's event loop. Each event from the platform goes to the window manager, after
// the game's own rules:
//   - the quit event ends the loop (it is not passed on);
//   - a close request runs "scripts/quitverify.lua", which asks the player first;
//   - the application losing activation drops the entity the player drags on nothing,
//     and during an activity opens the pause window
//     ("scripts/windows/wndpause.lua"), unless a window named "pausemenu" is open;
//   - the engine's full-screen switch (Alt+Enter) refits the screen and its windows and
//     saves the shared "fullscreen" preference.
// The first drawn frame is reported (TFirstFrameReport), and, where the environment asks
// for it, the game's state after each event (GameStateReport). Main thread only.

class TPlatform;
struct TEvent;

namespace YOLT::Core {

class LoopTurnObserver;

class GameLoop
{
public:
    static constexpr const char* kQuitVerifyScript = "scripts/quitverify.lua";
    static constexpr const char* kPauseWindow = "wndpause.lua";
    static constexpr const char* kPauseWindowName = "pausemenu";

    // Applies the rules to event, then hands it to the window manager. False for the quit
    // event: the loop ends.
    static bool HandleEvent(const TEvent& event);
    // Takes events until the quit event.
    static void Run(TPlatform& platform);
    // Takes a part in every turn of Run from now on (null: none); the caller keeps it alive
    // while it is set.
    static void SetTurnObserver(LoopTurnObserver* observer) { sTurnObserver = observer; }

private:
    static void OnCloseRequested();
    static void OnActivation(bool active);
    static void OnFullScreenToggled(bool fullScreen);

    static inline LoopTurnObserver* sTurnObserver = nullptr;
};

} // namespace YOLT::Core
