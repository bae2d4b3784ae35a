#pragma once

// What every minigame's results window owes the idle loop: once shown it waits for the
// player without drawing the screen again and without waking the loop, so a second of
// steps draws no frame and nothing is due.

#include "engine/foundation/core/TTask.h"
#include "engine/ui/manager/TWindowManager.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

inline void ExpectShownResultsDrawNoMoreFrames(TEngineFixture& engine)
{
    TWindowManager& windows = engine.Windows();
    ASSERT_TRUE(engine.StepUntil([&windows] { return !windows.NeedsRedraw(); }))
        << "the results are shown";
    const int shown = windows.GetFrameCount();
    for (int step = 0; step < 60; ++step)
        engine.Step(16);
    EXPECT_EQ(windows.GetFrameCount(), shown);
    EXPECT_EQ(windows.TimeUntilDue(), TTask::kNeverDue);
}
