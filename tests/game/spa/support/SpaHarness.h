#pragma once

// The spa tests' headless game: the in-process engine (TEngineFixture) with the spa's
// fixture content (fixtures/content: a catalogue of spa levels, their property tables,
// scripts and floors, and the configuration scripts), a game window ("WndGame") on the
// root screen with the HUD texts, the game's registries (the entity creators published in
// the window script) and the game object with its generator seeded.
//
//   - Time: each game update moves the settable clock by WndGame::kStepMs (8 ms) and runs
//     one loop turn, in which the game window steps the game once; patience and arrivals
//     count updates, so the cadence matters.
//   - Input: mouse presses, releases and moves at an entity's screen position, handed to
//     the game window as the window manager hands them.
//   - Telegrams: every telegram the current level's dispatcher delivers is written to the
//     trace as "<time> <message> <sender class> <receiver class>" ("-" for no sender),
//     so tests can keep golden traces. The message is named in the receiver's enum
//     (CustomerMessage, StationMessage, WorkerMessage, VillainMessage), a number for any
//     other receiver.
//
// One harness at a time; main thread.

#include "engine/foundation/core/TString.h"
#include "tests/support/TEngineFixture.h"

#include <cstdint>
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
        // More content files (path below assets/, text), written over the fixture's.
        std::vector<std::pair<std::string, std::string>> content{};
        // Runs before the engine's parts are installed at the start, after the engine
        // state was reset (a fake display output set up for the display it opens, say).
        std::function<void()> beforeInstall{};
    };

    SpaHarness();
    ~SpaHarness();
    SpaHarness(const SpaHarness&) = delete;
    SpaHarness& operator=(const SpaHarness&) = delete;

    // False, with a test failure, when the engine or the game window did not start.
    bool Start(const Options& options);
    bool Start() { return Start(Options{}); }
    // Deletes the game object and the players' manager and stops the engine; safe twice.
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
    TEngineFixture& Engine() { return mEngine; }
    TWindow* GetGameWindow() const { return mGameWindow; }

private:
    void CopyFixtureContent() const;

    TEngineFixture mEngine;
    TWindow* mGameWindow = nullptr;
    std::vector<std::string> mTrace;
    int mUpdates = 0;
    bool mGameCreated = false;
};

} // namespace YOLT::Velmora
