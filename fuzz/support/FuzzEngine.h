#pragma once

// The real engine with the game's types, started headless once per process for the fuzz
// targets that run window scripts: content from the source tree's "assets" folder, the
// player's files in a temporary folder, the game's window classes, entity creators and
// game object registered as the game's start-up registers them, and every script state
// under fixed limits (as LimitedScriptState's: an instruction count per call and the
// memory held at once, never the machine's speed).
//
// What an input opens is closed again after it (CloseDialogs): every modal window above
// the root and the windows the root was given. Main thread.

#include <cstdint>

class TModalWindow;
class TWindowManager;

class FuzzEngine
{
public:
    static constexpr unsigned long kMemoryLimit = 64ul << 20;
    static constexpr int kInstructionBudget = 200000;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // The one engine, started on the first call; null when it did not start.
    static FuzzEngine* Get();

    TWindowManager& Windows();
    // The root screen; a new one when a script closed it.
    TModalWindow& Root();
    // Moves the clock ms on and runs one turn of the event loop; false once the loop
    // took a quit.
    bool Step(uint32_t ms);
    // Closes every window an input opened and lets the loop delete them.
    void CloseDialogs();

private:
    FuzzEngine() = default;
    bool Start();
};
