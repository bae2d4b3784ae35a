#pragma once

// The game played without a screen: the real engine started headless in this process
// (THeadlessEngine, on SDL's dummy drivers, with a clock only the session moves), the
// game started as its own start-up does (the game's registries with the areas' ones, its
// dialog flow with the front screen, and the game object; the display stays the headless
// 800 x 600 one), a player profile of its own in a data folder of its own, and the
// game's content from a folder whose "assets" folder it is.
//
//   - Activities start as the level selector starts them: the loading screen loads the
//     activity's assets, then opens the game window and starts it.
//   - Time: each update moves the clock by WndGame::kStepMs (8 ms) and runs one loop
//     turn, in which the game window steps the game once.
//   - Input: mouse and key events handed to the game's event rules and the window
//     manager, as the event loop hands the platform's events; so a modal window over the
//     game window takes them as it does a player's.
//   - Frames: none while the game plays (drawing them would take most of the time); one
//     is drawn when asked for (DrawFrame, WriteFrame). A session that asks for frames
//     draws them as the game's loop does, with the tasks that run once a frame.
//
// One session at a time per process; main thread.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/areas/GameAreas.h"
#include "game/areas/ResetGameState.h"
#include "tools/support/headless/THeadlessEngine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TModalWindow;
class TWindow;
struct TPoint;

namespace YOLT::Core {
class Entity;
class ActivityManager;
} // namespace YOLT::Core

namespace YOLT::Velmora {

class GameSession
{
public:
    struct Options
    {
        // The folder whose "assets" folder is the game's content.
        std::filesystem::path content{};
        // Where the player's files go; empty: a temporary folder removed with the session.
        std::filesystem::path data{};
        uint32_t seed = 1;
        // The player profile played with; one of that name already there is reused. Empty:
        // none is made (with no player stored, the game asks for a name as at a first start).
        std::string player = "player";
        // More command-line switches, as the game's command line gives them: the
        // developer start's "options=activity=<key>&number=<n>" starts that activity as
        // the game starts it.
        std::string switches{};
        // The areas' registration calls, added as the game's entry adds them and taken
        // out again when the session stops (those it added): every area of the game.
        std::vector<void (*)()> areas = Areas::GetAreaRegistrations();
        // Runs before the engine starts, as the game's entry does (window classes).
        std::function<void()> prepare{};
        // Runs once the engine stopped: the game's process-wide state back to a new
        // process's.
        std::function<void()> reset = &Areas::ResetGameState;
        // Frames drawn while the game plays, as the game's own loop draws them.
        bool frames = false;
    };

    // A game that runs in this process under its own loop, in its real window (a player
    // taking part in each of the loop's turns, through PlayerBaton): nextTurn hands the
    // turn back to the loop and answers false once the loop has ended; now is the game's
    // clock in ms.
    struct Host
    {
        std::function<bool()> nextTurn{};
        std::function<int64_t()> now{};
    };

    GameSession();
    virtual ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, with the reason in error, when the engine or the game did not start.
    bool Start(const Options& options, std::string& error);
    // Plays on the host's game instead of an engine of its own: Update waits for the
    // host's next turn, game time is the host's clock, and no frame is drawn on request
    // (the game draws its own). Once the host's loop has ended, Update answers false and
    // game time has run out, so that every wait ends.
    void Attach(Host host);
    // Ends the game and the engine, takes the areas' registrations out, resets their
    // values and removes a temporary data folder; safe twice.
    void Stop();

    // Starts the catalogue activity key at number (0-based: a day, a minigame's tier)
    // through the loading screen with "continue to level", over the level selector when
    // it is open (as the selector does) or else over the front screen (as the developer
    // start does), with the common assets for a level only (as the selector loads a
    // minigame), and updates until started() holds; false, with the reason in error,
    // when key is not in the catalogue or started() did not hold within a minute of game
    // time.
    bool StartActivity(const TString& key, int32_t number, const std::function<bool()>& started,
                       std::string& error);
    static Core::ActivityManager* GetActivities();

    // One game update of 8 ms; false when the game's loop ended (it quit or got stuck).
    bool Update();
    int64_t GetUpdateCount() const { return mUpdates; }
    // Game time since the session started (or was attached), in ms.
    int64_t GetGameTime() const;

    // The player's mouse, at screen points.
    void MouseMove(const TPoint& point);
    void MouseDown(const TPoint& point);
    void MouseUp(const TPoint& point);
    // A move to, a press and a release at point.
    void Click(const TPoint& point);
    // Clicks the middle of the window.
    void Click(const TWindow& window);
    // A key pressed and released (the platform's key code).
    void PressKey(int key);

    // The entity's position on the screen (its world position), as a mouse point.
    static TPoint ScreenPoint(const Core::Entity& entity);
    // Whether the game window's dialog is the top modal window (no message, results or
    // pause window over the activity).
    static bool IsGameOnTop();
    static TModalWindow* GetTopModal();
    // The top modal window's name, "" when there is none.
    static TString GetTopName();
    // The top modal window's child of that name when it shows, else null.
    static TWindow* FindShownOnTop(const char* name);

    // Draws a frame of the game as it stands; whether one was drawn.
    bool DrawFrame();
    // Draws a frame and writes it to path (a PNG file); false when none was drawn or it
    // could not be written.
    bool WriteFrame(const std::filesystem::path& path);
    // The engine's log file (in the player's data folder) while the session runs.
    const std::filesystem::path& LogFile() const { return mEngine.LogFile(); }
    // The engine the session started (not the host's game), for steps of other lengths.
    THeadlessEngine& Engine() { return mEngine; }

    static constexpr int kStepMs = 8;

private:
    void HandEvent(int type, int param, const TPoint& point);

    THeadlessEngine mEngine;
    // The dialog flow's front screen, the modal window an activity opens over.
    TWindowRef mFront;
    std::filesystem::path mTemporaryData;
    std::vector<void (*)()> mAddedAreas; // registrations this session added
    std::function<void()> mReset;
    bool mGameStarted = false;
    int64_t mUpdates = 0;
    Host mHost;
    int64_t mHostStart = 0;
    bool mHostEnded = false;
};

} // namespace YOLT::Velmora
