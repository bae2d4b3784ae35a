#pragma once

// The engine of the spa harness's game session as the spa tests reach it
// (SpaHarness::Engine): its window manager and window script, its strings and log, the
// folder it runs in, and steps of any length. As the engine fixture's (TEngineFixture):
// a step that gets stuck, or one taken without a running engine, is a test failure.
// Main thread.

#include "engine/foundation/core/TString.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class TPlatform;
class TScript;
class TStringTable;
class TWindowManager;

namespace YOLT::Velmora {

class GameSession;

class HarnessEngine
{
public:
    HarnessEngine(GameSession& session, std::filesystem::path folder);

    // The folder the engine runs in; its "assets" folder is the content.
    const std::filesystem::path& Folder() const { return mFolder; }
    bool IsRunning() const;

    // While running.
    TPlatform& Platform();
    TWindowManager& Windows();
    TScript& WindowScript();
    TStringTable& Strings();

    // Moves the clock ms milliseconds on and runs the event loop up to and including one
    // idle turn.
    void Step(uint32_t ms);
    // Steps of ms until done answers true (asked before each step); false, with a test
    // failure, when maxSteps steps did not do it.
    bool StepUntil(const std::function<bool()>& done, uint32_t ms = 16, int maxSteps = 1000);
    // Whether a step took the quit event (the game's loop would have ended).
    bool HasQuit() const { return mQuit; }
    // The log written so far (the engine's log file in the player's data folder).
    std::string Log() const;

private:
    GameSession& mSession;
    std::filesystem::path mFolder;
    bool mQuit = false;
};

} // namespace YOLT::Velmora
