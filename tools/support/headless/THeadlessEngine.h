#pragma once

// The real engine, started headless inside the calling process and stepped by hand: the
// tests' in-process engine (tests/support/TEngineFixture) and the tools that play the
// game without a screen (tools/spabot) start it the same way. It starts as the game does
// (TEngine, with the engine parts the game installs), on SDL's dummy video and audio
// drivers, and with:
//   - a time source that only Step moves (TManualTimeSource); idle turns never wait;
//   - the platform's random generator and the C library's seeded from the options;
//   - a folder to run in (its "assets" folder is the content) and a data home for the
//     player's files.
// Step(ms) moves the clock ms milliseconds on and runs the event loop (RunEventTurn) up
// to and including one idle turn: the due tasks and animations, the window script, the
// window manager's tasks, messages and a frame.
//
// The environment variables it sets (the data home and SDL's drivers) are put back when
// it stops. One at a time per process; main thread.

#include "engine/platform/TTimeSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class TEngine;
class TPlatform;
class TScopedEnvironment;

class THeadlessEngine
{
public:
    struct TOptions
    {
        // The folder the engine runs in, as the game runs in its executable's folder.
        std::filesystem::path folder{};
        // XDG_DATA_HOME while the engine runs (the player's files lie below it); empty:
        // left as it is.
        std::filesystem::path dataHome{};
        // More command-line switches, as the game's command line gives them.
        std::string switches{};
        uint32_t seed = 1;
        uint32_t startTime = 1000;
        // The display opened once the engine runs, with a root screen of its size; a
        // width of 0 opens none.
        int width = 800;
        int height = 600;
        // Installs the engine parts before start-up; empty: graphics, sound and the
        // window toolkit, as the game installs them.
        std::function<void()> install{};
        // Runs once the engine runs and the display is open (the game registers its
        // types here).
        std::function<void(TPlatform&)> started{};
    };

    // What a step met.
    enum class TStepResult
    {
        Idle,  // the loop reached its idle turn
        Quit,  // the loop took the quit event (the game's loop would have ended)
        Stuck, // no idle turn in kMostEventsInAStep events
    };
    // A step that meets no idle turn in so many events is stuck (input that never ends).
    static constexpr int kMostEventsInAStep = 10000;

    THeadlessEngine();
    ~THeadlessEngine();
    THeadlessEngine(const THeadlessEngine&) = delete;
    THeadlessEngine& operator=(const THeadlessEngine&) = delete;

    // False, with the reason in error, when the engine did not start (it is then
    // stopped again).
    bool Start(const TOptions& options, std::string& error);
    // Shuts the engine down and puts the environment back; safe twice and without Start.
    void Stop();
    bool IsRunning() const;

    // While running.
    TPlatform& Platform();
    TManualTimeSource& Time() { return *mTime; }
    // The engine's log file (in the player's data folder).
    const std::filesystem::path& LogFile() const { return mLogFile; }

    TStepResult Step(uint32_t ms);

private:
    std::filesystem::path mLogFile;
    std::unique_ptr<TScopedEnvironment> mDataHome;
    std::unique_ptr<TScopedEnvironment> mVideoDriver;
    std::unique_ptr<TScopedEnvironment> mAudioDriver;
    std::unique_ptr<TManualTimeSource> mTime;
    std::unique_ptr<TEngine> mEngine;
};
