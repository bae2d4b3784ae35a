#pragma once

// The real engine, started headless inside the test process, for tests that need what
// the game has at run time: the platform facade (TPlatform) with its string table, task
// lists (AddTask, AddRefreshTask) and random generator, the animation task list, the
// window manager and its window script. It is the headless engine of the tools
// (THeadlessEngine: as the game starts, on SDL's dummy drivers, with a time source that
// only Step moves and seeded generators) with:
//   - a folder to run in, whose "assets" folder is the content (the fixture's own
//     temporary folder unless the test names one); the data folders lie in the
//     fixture's folder;
//   - a test failure for an engine that did not start or a step that got stuck.
// Step(ms) moves the clock ms milliseconds on and runs the event loop (RunEventTurn) up
// to and including one idle turn: the due tasks and animations, the window script, the
// window manager's tasks, messages and a frame.
//
// Start first puts all process-wide engine state back as a new process has it
// (ResetEngineState); Stop, also run by the destructor, shuts the engine down and puts it
// back again, so any number of tests may each run one in one process. One at a time;
// main thread.
//
//     TEngineFixture engine;
//     engine.WriteContent("scripts/hello.lua", "return function() ... end");
//     ASSERT_TRUE(engine.Start());
//     engine.Windows().RunScriptFile(engine.Windows().GetRootWindow(), "scripts/hello.lua");
//     engine.Step(16);

#include "engine/platform/TTimeSource.h"
#include "tools/support/headless/THeadlessEngine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class TPlatform;
class TScript;
class TStringTable;
class TWindowManager;

class TEngineFixture
{
public:
    // The headless engine's options; an empty folder is Folder(), and the data home is
    // always the fixture's "data" folder.
    using TOptions = THeadlessEngine::TOptions;

    TEngineFixture();
    ~TEngineFixture();
    TEngineFixture(const TEngineFixture&) = delete;
    TEngineFixture& operator=(const TEngineFixture&) = delete;

    // The fixture's temporary folder, removed with the fixture.
    const std::filesystem::path& Folder() const { return mFolder; }
    // Writes text to the content file relative (Folder()/assets/relative), making its
    // folders. Before Start: the engine finds its content when it starts.
    void WriteContent(const std::string& relative, const std::string& text) const;

    // False, with a test failure, when the engine did not start.
    bool Start(const TOptions& options);
    bool Start(); // with the default options
    // Safe twice and without Start.
    void Stop();
    bool IsRunning() const;

    // While running.
    TPlatform& Platform();
    TWindowManager& Windows();
    TScript& WindowScript();
    TStringTable& Strings();
    TManualTimeSource& Time() { return mEngine.Time(); }

    void Step(uint32_t ms);
    // Steps of ms until done answers true (asked before each step); false, with a test
    // failure, when maxSteps steps did not do it.
    bool StepUntil(const std::function<bool()>& done, uint32_t ms = 16, int maxSteps = 1000);
    // Whether a step took the quit event (the game's loop would have ended).
    bool HasQuit() const { return mQuit; }
    // The log written so far (the engine's log file in the user data folder).
    std::string Log() const;

private:
    std::filesystem::path mFolder;
    THeadlessEngine mEngine;
    bool mStarted = false; // since Start, until Stop
    bool mQuit = false;
};
