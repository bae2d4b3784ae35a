/*
 * Maps each engine step result to a test outcome and polls a condition between steps. Until asks
 * done before every step and once after the last: with maxSteps 3, step runs three times and done
 * is asked up to four.
 */
#include "tests/support/THeadlessSteps.h"

#include <gtest/gtest.h>

void THeadlessSteps::Step(THeadlessEngine& engine, uint32_t ms, bool& quit, const char* who)
{
    // A step on a stopped engine is a failure and leaves quit as it was.
    if (!engine.IsRunning()) {
        ADD_FAILURE() << who << ": Step without a running engine";
        return;
    }
    switch (engine.Step(ms)) {
    case THeadlessEngine::TStepResult::Idle:
        return;
    case THeadlessEngine::TStepResult::Quit:
        quit = true;
        return;
    case THeadlessEngine::TStepResult::Stuck:
        ADD_FAILURE() << who << ": no idle turn in " << THeadlessEngine::kMostEventsInAStep
                      << " events";
        return;
    }
}

bool THeadlessSteps::Until(const std::function<bool()>& done, const std::function<void()>& step,
                           uint32_t ms, int maxSteps, const char* who)
{
    for (int i = 0; i < maxSteps; ++i) {
        if (done())
            return true;
        step();
    }
    // Without this check, a condition met by the final step would be reported as a failure.
    if (done())
        return true;
    ADD_FAILURE() << who << ": not done after " << maxSteps << " steps of " << ms << " ms";
    return false;
}
