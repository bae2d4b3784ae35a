/*
 * Tests WheelBoard and its wheels on a FakeMixerWorld. They cover how a wheel's container ramps up
 * and turns, how speed-ups and a board refill move its target speed, and how the board's
 * needed-colour list follows slots through fills, rerolls and refills. They also check where slots
 * sit as the wheel turns, how a spec is read from a Lua table, and which specs a player can reach.
 * Tests that turn a wheel start an engine fixture and its top modal's clock, then step 20 ms at a
 * time and call Update after each step.
 */
#include "game/minigames/mixer/WheelBoard.h"

#include "engine/foundation/core/TClock.h"
#include "engine/graphics/TTexture.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/script/ContentReader.h"
#include "game/minigames/mixer/Slot.h"
#include "game/minigames/mixer/WheelContainer.h"
#include "tests/game/minigames/mixer/FakeMixerWorld.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using MixerTesting::FakeMixerWorld;
using YOLT::MixerMinigame::MixingWheel;
using YOLT::MixerMinigame::Slot;
using YOLT::MixerMinigame::WheelBoard;
using YOLT::MixerMinigame::WheelContainer;

using WheelBoardTest = EngineStateTest;

// Builds a wheel at (300, 200) with radius 100, scale 100 and slot offset 20, so slot centres sit
// 80 from the wheel's centre. Acceleration 0.5 per second and increment 0.03 are shared by every
// caller; only slot count, speed and maximum vary.
WheelBoard::WheelSpec Spec(int32_t slots, float speed = 0.02f, float maxSpeed = 0.1f)
{
    WheelBoard::WheelSpec spec;
    spec.x = 300.0f;
    spec.y = 200.0f;
    spec.speed = speed;
    spec.acceleration = 0.5f;
    spec.maxSpeed = maxSpeed;
    spec.speedIncrement = 0.03f;
    spec.shape = {"level/mixer/texture/wheel.png",
                  "level/mixer/texture/wheel_jar.png",
                  100.0f,
                  100.0f,
                  20.0f,
                  slots};
    return spec;
}

// Counts duplicates too: the needed list keeps one entry per asking slot, so a colour that two
// slots want appears twice.
size_t CountNeeded(const WheelBoard& board, const TString& colour)
{
    const auto& needed = board.GetNeededColours();
    return static_cast<size_t>(std::count(needed.begin(), needed.end(), colour));
}

TEST_F(WheelBoardTest, AWheelAcceleratesToItsSpeedThenTurnsThatMuchEveryUpdate)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    engine.Windows().GetTopModal()->GetClock().Start();
    const struct
    {
        float speed;
        float maxSpeed;
        float expectedSpeeds[4];
    } cases[] = {
        // 0.5 per second for 20 ms is 0.01: the speed is reached after 0.04 s.
        {0.02f, 0.1f, {0.01f, 0.02f, 0.02f, 0.02f}},
        // Without a maximum the speed is clamped to 0 at once.
        {0.02f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
        // The maximum caps the speed.
        {0.05f, 0.015f, {0.01f, 0.015f, 0.015f, 0.015f}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.maxSpeed);
        FakeMixerWorld world;
        MixingWheel* wheel = world.GetWheelBoard().CreateWheel(Spec(3, test.speed, test.maxSpeed));
        WheelContainer& container = wheel->GetContainer();
        // The clock is reset right before the first step so the first update sees only that 20 ms
        // step, which at 0.5 per second gives the expected 0.01.
        container.ResetClock();
        float angle = 0.0f;
        for (float expected : test.expectedSpeeds) {
            engine.Step(20);
            container.Update();
            // The angle grows by the current speed once per update, not per second: after two
            // updates it is 0.01 + 0.02 = 0.03.
            angle += expected;
            EXPECT_NEAR(container.GetCurrentSpeed(), expected, 1e-6f);
            EXPECT_NEAR(container.GetAngle(), angle, 1e-6f);
        }
    }
}

TEST_F(WheelBoardTest, ARightSlotSpeedsUpToTheMaximumAndAResetReturnsToTheBase)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    engine.Windows().GetTopModal()->GetClock().Start();
    FakeMixerWorld world;
    WheelBoard& board = world.GetWheelBoard();
    MixingWheel* wheel = board.CreateWheel(Spec(3, 0.02f, 0.06f));
    WheelContainer& container = wheel->GetContainer();
    container.ResetClock();
    const auto run = [&](int updates) {
        for (int i = 0; i < updates; ++i) {
            engine.Step(20);
            container.Update();
        }
    };
    // At 0.01 gained per 20 ms update, the base 0.02 is reached after two of these five updates.
    run(5);
    EXPECT_FLOAT_EQ(container.GetCurrentSpeed(), 0.02f);
    container.SpeedUp(); // aims 0.03 above
    EXPECT_FLOAT_EQ(container.GetTargetSpeed(), 0.05f);
    // From 0.02 to 0.05 takes three updates of 0.01, so ten updates leave it settled.
    run(10);
    EXPECT_FLOAT_EQ(container.GetCurrentSpeed(), 0.05f);
    container.SpeedUp(); // 0.08 is above the maximum
    run(10);
    EXPECT_FLOAT_EQ(container.GetCurrentSpeed(), 0.06f);
    // A wrong colour or a complete wheel rerolls without touching the speed.
    wheel->Reroll();
    run(2);
    EXPECT_FLOAT_EQ(container.GetCurrentSpeed(), 0.06f);
    // A game reset returns to the base speed (the speed then climbs from where it is).
    board.RefillAll();
    // RefillAll moves the target at once. One update then finds the current speed at 0.02, a drop
    // of 0.04 where acceleration allows 0.01 per step, so the return to base is not ramped.
    EXPECT_FLOAT_EQ(container.GetTargetSpeed(), 0.02f);
    run(1);
    EXPECT_FLOAT_EQ(container.GetCurrentSpeed(), 0.02f);
}

TEST_F(WheelBoardTest, NeededColoursFollowTheSlots)
{
    FakeMixerWorld world;
    WheelBoard& board = world.GetWheelBoard();
    MixingWheel* first = board.CreateWheel(Spec(4));
    MixingWheel* second = board.CreateWheel(Spec(3));
    // Seven entries, one per slot: 4 + 3.
    EXPECT_EQ(board.NeededCount(), 7u);
    for (const MixingWheel* wheel : {first, second})
        for (const Slot* slot : wheel->GetSlots())
            EXPECT_TRUE(board.IsNeeded(slot->GetColour()));

    // A colour asked for twice is listed twice; filling one slot removes one entry.
    Slot& slot = *first->GetSlots()[0];
    const TString colour = slot.GetColour();
    const size_t before = CountNeeded(board, colour);
    board.AddNeeded(colour);
    EXPECT_EQ(CountNeeded(board, colour), before + 1);
    // Two removals cover the extra entry and the slot about to be filled. SetFull itself leaves
    // the list alone, so the count ends at before - 1.
    board.RemoveNeeded(colour);
    board.RemoveNeeded(colour);
    slot.SetFull();
    EXPECT_EQ(CountNeeded(board, colour), before - 1);
    EXPECT_EQ(board.NeededCount(), 6u);
    EXPECT_TRUE(slot.IsFilled());
    EXPECT_TRUE(slot.IsGlowShown());
    // One slot filled out of four leaves the wheel incomplete.
    EXPECT_FALSE(first->IsComplete());

    // A reroll takes the unfilled slots' colours out and lists every slot's new colour.
    first->Reroll();
    // 6 - 3 unfilled old colours + 4 new ones = 7. The filled slot's entry had already been
    // removed by hand.
    EXPECT_EQ(board.NeededCount(), 7u);
    EXPECT_FALSE(slot.IsFilled());
    EXPECT_FALSE(slot.IsGlowShown());
    for (const MixingWheel* wheel : {first, second})
        for (const Slot* each : wheel->GetSlots())
            EXPECT_TRUE(board.IsNeeded(each->GetColour()));

    // Filled everywhere: complete. A refill of the board lists every slot once again.
    for (Slot* each : second->GetSlots()) {
        // Each slot's entry is removed by hand because SetFull does not touch the list: 7 - 3 = 4
        // remain.
        board.RemoveNeeded(each->GetColour());
        each->SetFull();
    }
    EXPECT_TRUE(second->IsComplete());
    EXPECT_EQ(board.NeededCount(), 4u);
    board.RefillAll();
    // Every one of the seven slots is listed again, the filled ones included, and the second wheel
    // stops being complete.
    EXPECT_EQ(board.NeededCount(), 7u);
    EXPECT_FALSE(second->IsComplete());
}

TEST_F(WheelBoardTest, ASlotRefusesAColourThatNoWheelAsksFor)
{
    FakeMixerWorld world;
    MixingWheel* wheel = world.GetWheelBoard().CreateWheel(Spec(1));
    Slot& slot = *wheel->GetSlots()[0];
    slot.SetColour("green");
    // Each refused colour leaves the earlier accepted colour in place rather than clearing or
    // replacing it.
    for (const char* refused : {"red", "black2", "pink", ""}) {
        slot.SetColour(refused);
        EXPECT_STREQ(slot.GetColour().CStr(), "green") << refused;
    }
}

TEST_F(WheelBoardTest, ASlotsPositionFollowsTheTurningWheel)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    engine.Windows().GetTopModal()->GetClock().Start();
    FakeMixerWorld world;
    world.GetWheelBoard().CreateWheel(Spec(4, 0.1f, 0.1f));
    // Puts the one wheel's container under the world's root, so UpdateTree below drives the
    // container's Update.
    world.GetWheelBoard().AddContainersToActivity();
    ASSERT_EQ(world.GetRoot().GetChildCount(), 1u);
    WheelContainer& container = *world.GetWheelBoard().GetContainers()[0];
    container.ResetClock();
    const std::vector<Slot*>& slots = world.GetWheelBoard().GetWheels()[0]->GetSlots();
    for (int update = 0; update < 30; ++update) {
        engine.Step(20);
        world.GetRoot().UpdateTree();
        for (size_t i = 0; i < slots.size(); ++i) {
            // With four slots, slot i sits i quarter turns past the container's angle.
            const float angle =
                container.GetAngle() + static_cast<float>(i) * MixingWheel::kFullTurn / 4.0f;
            // 80 from the centre: the radius less the slot offset.
            EXPECT_NEAR(slots[i]->GetWorldX(), 300.0f + 80.0f * std::cos(angle), 1e-3f);
            EXPECT_NEAR(slots[i]->GetWorldY(), 200.0f + 80.0f * std::sin(angle), 1e-3f);
            // The slot's picture is where its tracked position says: it is hit there.
            EXPECT_TRUE(slots[i]->IsHitAt(TVec2(slots[i]->GetWorldX(), slots[i]->GetWorldY())));
        }
    }
    // Ten ramp updates add 0.01 + ... + 0.1 = 0.55, and twenty more at 0.1 add 2, so the wheel
    // ends near 2.55.
    EXPECT_GT(container.GetAngle(), 1.0f);
}

TEST_F(WheelBoardTest, CreateWheelReadsItsTableAndTakesNoSlotsForACountBelowOne)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    const struct
    {
        const char* table;
        int32_t slots;
    } cases[] = {
        {"{x = 10, y = 20, radius = 90, scale = 90, slotOffset = 10, slotCount = 5.9}", 5},
        {"{slotCount = 0}", 0},
        {"{slotCount = -3}", 0},
        {"{}", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.table);
        FakeMixerWorld world;
        TScript& script = engine.WindowScript();
        script.DoLuaString((std::string("wheelSpec = ") + test.table).c_str());
        std::unique_ptr<TLuaTable> table = script.GetGlobalTable("wheelSpec");
        ASSERT_NE(table, nullptr);
        MixingWheel* wheel =
            world.GetWheelBoard().CreateWheel(YOLT::Core::ContentReader(table.get(), "test"));
        EXPECT_EQ(wheel->GetSlots().size(), static_cast<size_t>(test.slots));
        // The needed list gains one entry per slot created, so it matches the slot count, zero
        // included.
        EXPECT_EQ(world.GetWheelBoard().NeededCount(), static_cast<size_t>(test.slots));
        EXPECT_EQ(wheel->IsComplete(), false);
    }
    FakeMixerWorld world;
    TScript& script = engine.WindowScript();
    // ReadSpec is checked alone for the motion fields the earlier tables leave out.
    script.DoLuaString("wheelSpec = {x = 10, y = 20, speed = 0.03, maxSpeed = 0.2,"
                       " speedIncrement = 0.01, acceleration = 2}");
    const WheelBoard::WheelSpec spec =
        WheelBoard::ReadSpec(YOLT::Core::ContentReader(script.GetGlobalTable("wheelSpec"), "test"));
    EXPECT_EQ(spec.x, 10.0f);
    EXPECT_EQ(spec.y, 20.0f);
    EXPECT_FLOAT_EQ(spec.speed, 0.03f);
    EXPECT_FLOAT_EQ(spec.maxSpeed, 0.2f);
    EXPECT_FLOAT_EQ(spec.speedIncrement, 0.01f);
    EXPECT_EQ(spec.acceleration, 2.0f);
}

// A tutorial needs a wheel a player can use: slots, a size, both pictures, and its ring of
// slots inside the 800 x 600 screen. Each bad wheel says why; NaN places count as outside.
TEST_F(WheelBoardTest, AWheelIsReachableOnlyWithSlotsSizePicturesAndItsRingOnTheScreen)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    const std::shared_ptr<TTexture> picture = TTexture::Create(200, 200, true);
    const std::shared_ptr<TTexture> slotPicture = TTexture::Create(40, 40, true);
    ASSERT_NE(slotPicture, nullptr);
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // Spec(3) stands at (300, 200): radius 100, slots 80 from the centre, 20 around each.
    const struct
    {
        const char* name;
        float x, y, radius, scale;
        int32_t slots;
        bool hasPicture, hasSlotPicture;
        const char* fault; // "" when reachable
    } cases[] = {
        {"good", 300, 200, 100, 100, 3, true, true, ""},
        {"at the edges", 100, 100, 100, 100, 3, true, true, ""},
        {"no slots", 300, 200, 100, 100, 0, true, true, "it has no slots"},
        {"no size", 300, 200, 0, 0, 3, true, true, "it has no size (radius 0, scale 0)"},
        {"no scale", 300, 200, 100, 0, 3, true, true, "it has no size (radius 100, scale 0)"},
        {"negative radius", 300, 200, -5, 100, 3, true, true, "it has no size"},
        {"NaN size", 300, 200, nan, nan, 3, true, true, "it has no size"},
        {"no picture", 300, 200, 100, 100, 3, false, true, "its picture"},
        {"no slot picture", 300, 200, 100, 100, 3, true, false, "its slots' picture"},
        {"corner", 0, 0, 100, 100, 3, true, true, "its slots at (0, 0) reach outside the screen"},
        {"left", 99, 300, 100, 100, 3, true, true, "reach outside the screen"},
        {"below", 300, 501, 100, 100, 3, true, true, "reach outside the screen"},
        {"right", 1900, 300, 100, 100, 3, true, true, "reach outside the screen"},
        {"NaN place", nan, 300, 100, 100, 3, true, true, "reach outside the screen"},
        {"infinite place", 300, inf, 100, 100, 3, true, true, "reach outside the screen"},
    };
    // The expectations treat the ring as reaching 80 + 20 = 100 around the centre in every
    // direction. "at the edges" touches x = 0 and y = 0 exactly and passes, "left" reaches -1, and
    // "below" reaches 601, past the 600 height.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WheelBoard::WheelSpec spec = Spec(c.slots);
        spec.x = c.x;
        spec.y = c.y;
        spec.shape.radius = c.radius;
        spec.shape.scale = c.scale;
        const std::string fault =
            WheelBoard::FindReachFault(spec, c.hasPicture ? picture.get() : nullptr,
                                       c.hasSlotPicture ? slotPicture.get() : nullptr)
                .CStr();
        // An empty expected fault means no message at all; otherwise the expected fragment need
        // only appear somewhere in the message.
        if (c.fault[0] == '\0')
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
    // The board answers for its wheels: one reachable wheel among bad ones is enough.
    FakeMixerWorld world;
    WheelBoard& board = world.GetWheelBoard();
    EXPECT_FALSE(board.HasReachableWheel()) << "no wheels";
    WheelBoard::WheelSpec off = Spec(3);
    off.x = nan;
    // A wheel at a NaN place is still created, and the board counts it among its wheels. It is not
    // reachable, so the board reports its fault.
    board.CreateWheel(off);
    EXPECT_FALSE(board.HasReachableWheel());
    // The board's only wheel is bad, so its first reach fault is a non-empty message.
    EXPECT_GT(board.GetFirstReachFault().Length(), 0);
}

} // namespace
