#pragma once

// The spa tests' headless game: the game started as its own start-up starts it
// (GameSession: the real engine headless in the test process, the game's registries with
// every area's, the game object with its generator seeded and a player of its own) on the
// spa's fixture content (fixtures/content: a catalogue of spa levels, their property
// tables, scripts and floors, the configuration scripts and a dialog flow that waits for
// nothing), with a game window ("WndGame") on the root screen beside the HUD texts.
// Frames are drawn as the game's loop draws them; windows swap at once unless the
// options ask for the game's transitions.
//
//   - Time: each game update moves the settable clock by WndGame::kStepMs (8 ms) and runs
//     one loop turn, in which the game window steps the game once; patience and arrivals
//     count updates, so the cadence matters.
//   - Input: mouse presses, releases and moves at an entity's screen position, handed to
//     the game window as the window manager hands them.
//   - Telegrams (unless the options leave them out): every telegram the current level's
//     dispatcher delivers is written to the trace as
//     "<time> <message> <sender class> <receiver class>" ("-" for no sender), so tests
//     can keep golden traces. The message is named in the receiver's enum
//     (CustomerMessage, StationMessage, WorkerMessage, VillainMessage), a number for any
//     other receiver.
//
// Start puts the engine's and the game's process-wide state back as a new process has
// it, and Stop (also run by the destructor) does so again once the game has ended. One
// harness at a time; main thread.

#include "engine/foundation/core/TString.h"
#include "tests/game/spa/support/HarnessEngine.h"
#include "tools/support/session/GameSession.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TWindow;
struct TPoint;

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class BaseLevel;

class SpaHarness
{
public:
    struct Options
    {
        uint32_t seed = 1;
        // The content the game starts on: the files below this folder, copied to the
        // engine's content folder (the spa's fixture content unless a test names another).
        std::filesystem::path fixture = DefaultFixture();
        // More content files (path below assets/, text), written over the fixture's.
        std::vector<std::pair<std::string, std::string>> content{};
        // Runs before the engine's parts are installed at the start, after the engine
        // state was reset (a fake display output set up for the display it opens, say).
        std::function<void()> beforeInstall{};
        // Whether the levels StartLevel starts write their telegrams to the trace.
        bool trace = true;
        // Whether the game swaps windows through its transitions (over several frames);
        // without them it swaps them at once, so a test sees the next window as soon as
        // the activity ends.
        bool transitions = false;
    };

    // The spa's fixture content (tests/game/spa/fixtures/content).
    static std::filesystem::path DefaultFixture();

    SpaHarness();
    ~SpaHarness();
    SpaHarness(const SpaHarness&) = delete;
    SpaHarness& operator=(const SpaHarness&) = delete;

    // False, with a test failure, when the engine or the game window did not start.
    bool Start(const Options& options);
    bool Start() { return Start(Options{}); }
    // Ends the game session (the game object and the players' manager with it) and puts
    // the process-wide state back; safe twice.
    void Stop();

    // Starts the catalogue level key at sublevel through the activity manager and traces
    // its telegrams; null when it is no spa level.
    BaseLevel* StartLevel(const TString& key, int32_t sublevel);
    // The game's current spa level, or null.
    BaseLevel* GetLevel() const;

    // count game updates of 8 ms each.
    void RunUpdates(int count);
    int GetUpdateCount() const { return mUpdates; }

    // The entity's position on the screen (its world position), as a mouse point.
    static TPoint ScreenPoint(const Core::Entity& entity);
    // A press and a release at the entity's position.
    void Click(const Core::Entity& entity);
    void MouseDown(const TPoint& point);
    void MouseUp(const TPoint& point);
    void MouseMove(const TPoint& point);
    // A right-button press, as the window manager hands it to the game window.
    void RightMouseDown(const TPoint& point);

    const std::vector<std::string>& GetTrace() const { return mTrace; }
    HarnessEngine& Engine() { return mEngine; }
    TWindow* GetGameWindow() const { return mGameWindow; }

private:
    void WriteContent(const Options& options) const;

    std::filesystem::path mFolder; // the engine's folder, removed with the harness
    GameSession mSession;
    HarnessEngine mEngine;
    TWindow* mGameWindow = nullptr;
    std::vector<std::string> mTrace;
    int mUpdates = 0;
    bool mStarted = false;
    bool mTraceTelegrams = true;
};

} // namespace YOLT::Velmora
