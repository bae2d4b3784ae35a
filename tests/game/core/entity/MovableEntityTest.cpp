/*
 * Checks that a MovableEntity takes its frame time from the top modal window's clock. Time stepped
 * while that clock is paused is not counted, and ResetClock starts the next interval afresh.
 * Without any window, Update reads zero time, the default maximum speed is 4, and the velocity set
 * is read back unchanged.
 */
#include "game/core/entity/MovableEntity.h"

#include "engine/foundation/core/TClock.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

namespace {

using YOLT::Core::MovableEntity;

using MovableEntityTest = EngineStateTest;

TEST_F(MovableEntityTest, FrameTimeRunsOnTheTopWindowsClockOnly)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    TModalWindow* top = engine.Windows().GetTopModal();
    ASSERT_NE(top, nullptr);
    TClock& clock = top->GetClock();
    clock.Start();

    // No sprite and a maximum speed of 6; only the timing is under test here.
    MovableEntity walker(nullptr, 6.0f);
    EXPECT_EQ(walker.GetMaxSpeed(), 6.0f);
    // Stepping the engine by 100 reads back as a dt of 0.1.
    engine.Step(100);
    walker.Update();
    EXPECT_FLOAT_EQ(walker.GetDt(), 0.1f);

    clock.Pause();
    engine.Step(500); // paused: does not count
    clock.Start();
    // Only these 40 count, giving 0.04 rather than 0.54.
    engine.Step(40);
    walker.Update();
    EXPECT_FLOAT_EQ(walker.GetDt(), 0.04f);

    // These 300 fall before the reset and are dropped, so dt is 0.02 rather than 0.32.
    engine.Step(300);
    walker.ResetClock(); // a pause or teleport: the next dt counts from here
    engine.Step(20);
    walker.Update();
    EXPECT_FLOAT_EQ(walker.GetDt(), 0.02f);
}

TEST_F(MovableEntityTest, WithoutAWindowTheClockReadsZero)
{
    MovableEntity walker;
    walker.Update();
    EXPECT_EQ(walker.GetDt(), 0.0f);
    EXPECT_EQ(walker.GetMaxSpeed(), 4.0f);
    walker.SetVelocity(TVec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(walker.GetVelocity(), TVec3(1.0f, 2.0f, 0.0f));
}

} // namespace
