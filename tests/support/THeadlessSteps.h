#pragma once

// Steps of a headless engine for the tests that drive one (the engine fixture, the spa
// harness): a step that gets stuck, and waiting that never ends, are test failures named
// after who stepped. Main thread.

#include "tools/support/headless/THeadlessEngine.h"

#include <cstdint>
#include <functional>

class THeadlessSteps
{
public:
    // One step of ms on the running engine; quit is set when the step took the quit
    // event (the game's loop would have ended).
    static void Step(THeadlessEngine& engine, uint32_t ms, bool& quit, const char* who);
    // Calls step until done answers true (asked before each step); false, with a test
    // failure, when maxSteps steps (of ms each) did not do it.
    static bool Until(const std::function<bool()>& done, const std::function<void()>& step,
                      uint32_t ms, int maxSteps, const char* who);
};
