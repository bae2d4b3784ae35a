/*
 * Tests for the mixer's conveyor belt. Band builds its bottles and slats from a ConveyorBeltConfig
 * on a FakeMixerWorld. Each test fills bottles with AddBottle followed by Advance, then steps the
 * bottles and segments by hand in fixed 0.01 s steps. The checks cover where filled bottles stack,
 * how falling bottles bounce, how slats move and wrap, what the belt logs as sound and effect, and
 * what Reset leaves behind.
 */
#include "game/minigames/mixer/Band.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/minigames/mixer/BandSegment.h"
#include "game/minigames/mixer/Bottle.h"
#include "game/minigames/mixer/BottleFallingState.h"
#include "game/minigames/mixer/BottleFilledState.h"
#include "game/minigames/mixer/BottleStackState.h"
#include "game/minigames/mixer/BottleWaitingToBeFilledState.h"
#include "game/minigames/mixer/MixerColorTable.h"
#include "tests/game/minigames/mixer/FakeMixerWorld.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MixerTesting::FakeMixerWorld;
using namespace YOLT::MixerMinigame;

using BandTest = EngineStateTest;

// Equal to the 40 height given to bottle.png in SizeTextures, so each stack floor sits one bottle
// height above the one below it.
constexpr float kBottleHeight = 40.0f;
// Settle runs 6000 of these steps, which is 60 s of game time.
constexpr float kBandStepSeconds = 0.01f;

// Expectations below depend on these values: dispenserPos 40 is where a waiting bottle rests,
// slideFinalPosY 280 is the bottom stack floor, and conveyorSpeed 100 sets how long a bottle takes
// to reach the spout.
ConveyorBeltConfig Config(int32_t maxBottles = 3)
{
    ConveyorBeltConfig config;
    config.tileTexture = "tile.png";
    config.bottleTexture = "bottle.png";
    config.bottleContentTexture = "content.png";
    config.slideTexture = "slide.png";
    config.x = 600.0f;
    config.y = 50.0f;
    config.dispenserPos = 40.0f;
    config.slidePosX = 0.0f;
    config.slidePosY = 300.0f; // 20 high: its top edge at 290
    config.slideFinalPosY = 280.0f;
    // At 100 per second, the 60 a new bottle travels to the spout takes 0.6 s, which is about 60
    // steps of kBandStepSeconds.
    config.conveyorSpeed = 100.0f;
    config.maxBottles = maxBottles;
    config.fallPosition = 200.0f;
    config.bottleAcceleration = 1000.0f;
    // The first bounce speed from the bottom floor; each floor contact raises it by
    // bottleUpSpeedIncreaseRate until it is no longer negative.
    config.bottleUpSpeed = -300.0f;
    config.bottleUpSpeedIncreaseRate = 100.0f;
    return config;
}

// content.png is left unsized, so the fake gives it 64 x 64. The 20-high tile makes the slats 20
// apart, and the 20-high slide puts its top at 290.
void SizeTextures(FakeMixerWorld& world)
{
    world.sizes["tile.png"] = {60, 20};
    world.sizes["bottle.png"] = {30, 40};
    world.sizes["slide.png"] = {100, 20};
}

// Steps every bottle until none moves any more (at most a minute of game time).
void Settle(Band& band)
{
    // Each step moves every bottle first and then every segment, both by the same time step.
    for (int step = 0; step < 6000; ++step) {
        for (Bottle* bottle : band.GetBottles())
            bottle->Step(kBandStepSeconds);
        for (BandSegment* segment : band.GetSegments())
            segment->Advance(kBandStepSeconds);
    }
}

// The bottles at index 0 to 5 are the one the Band constructor creates plus the five from the fill
// loop.
TEST_F(BandTest, FilledBottlesStackUpToMaxBottlesAndStartAgainAtTheBottom)
{
    const struct
    {
        int32_t maxBottles;
        std::vector<float> floors; // in stack heights above slideFinalPosY
    } cases[] = {{3, {0, 1, 2, 0, 1, 2}}, {1, {0, 0, 0, 0, 0, 0}}, {0, {0, 0, 0, 0, 0, 0}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.maxBottles);
        FakeMixerWorld world;
        SizeTextures(world);
        Band band(world, Config(test.maxBottles));
        for (int fill = 0; fill < 5; ++fill) {
            band.AddBottle();
            band.Advance();
        }
        // One bottle from the constructor plus one new bottle per fill gives six.
        ASSERT_EQ(band.GetBottles().size(), 6u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(band.GetBottles()[i]->GetFloorY(), 280.0f - kBottleHeight * test.floors[i])
                << i;
        Settle(band);
        // Only the first five were filled, so only they fall onto the stack and end resting at
        // their floors.
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(
                band.GetBottles()[i]->GetStateMachine().IsInState(BottleStackState::Instance()))
                << i;
            EXPECT_EQ(band.GetBottles()[i]->GetY(), band.GetBottles()[i]->GetFloorY()) << i;
        }
        // The last one waits at the spout.
        EXPECT_TRUE(band.GetBottles()[5]->GetStateMachine().IsInState(
            BottleWaitingToBeFilledState::Instance()));
        // The unfilled bottle rests at config.dispenserPos.
        EXPECT_EQ(band.GetBottles()[5]->GetY(), 40.0f);
    }
}

TEST_F(BandTest, AFallingBottleBouncesLessEachTimeAndLessHigherUpTheStack)
{
    const struct
    {
        float floorY;
        float firstBounce;
        int contacts; // floor contacts until it rests
    } cases[] = {
        // -300, then -200, -100: the increase reaches 0 at the third contact.
        {280.0f, -300.0f, 3},
        // Proportional: 240 / 280 of -300, then -157, -57, and 43 >= 0 rests.
        {240.0f, -300.0f * 240.0f / 280.0f, 3},
        // Below 0 there is no bounce at all.
        {-10.0f, 0.0f, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.floorY);
        FakeMixerWorld world;
        SizeTextures(world);
        Band band(world, Config());
        // A bottle built straight on the band with its own floor, starting 50 above that floor and
        // already falling.
        Bottle bottle(band, 100.0f, test.floorY);
        bottle.SetY(test.floorY - 50.0f);
        bottle.GetStateMachine().ChangeState(&BottleFallingState::Instance());
        // The bounce speed is known as soon as the bottle enters the falling state, before any
        // step.
        EXPECT_FLOAT_EQ(bottle.GetBounceSpeed(), test.firstBounce);
        // Starts positive so that a bottle that never touched its floor fails the check at the
        // end.
        float firstBounceSpeed = 1.0f;
        for (int step = 0; step < 2000; ++step) {
            const int before = bottle.GetFloorContacts();
            bottle.Step(kBandStepSeconds);
            // Captures the speed in the step where the first floor contact happens, which is the
            // first bounce.
            if (before == 0 && bottle.GetFloorContacts() == 1)
                firstBounceSpeed = bottle.GetSpeed();
            // In every step the bottle stays at or above its floor (y is never larger than
            // floorY).
            EXPECT_LE(bottle.GetY(), test.floorY);
        }
        EXPECT_FLOAT_EQ(firstBounceSpeed, test.firstBounce);
        EXPECT_EQ(bottle.GetFloorContacts(), test.contacts);
        EXPECT_TRUE(bottle.GetStateMachine().IsInState(BottleStackState::Instance()));
        EXPECT_EQ(bottle.GetY(), test.floorY);
    }
}

TEST_F(BandTest, ASlatPastTheSlidesTopJumpsUpAndFinishesItsWay)
{
    FakeMixerWorld world;
    // Only the tile is sized here: a 20-high slat.
    world.sizes["tile.png"] = {60, 20};
    const struct
    {
        float home;
        float distance;
        std::vector<float> ys; // after each 0.1 s at 100 per second
    } cases[] = {
        // 90 + 50: past the limit of 100 at 120 (top edge 110), up by 120 to 0, then 20 more.
        {90.0f, 50.0f, {100.0f, 110.0f, 0.0f, 10.0f, 20.0f, 20.0f}},
        // Stops at its target.
        {10.0f, 25.0f, {20.0f, 30.0f, 35.0f, 35.0f}},
    };
    for (const auto& test : cases) {
        // Moving at 100 per second, each Advance(0.1) moves the slat 10 until it reaches its
        // target.
        BandSegment segment(world.GetTexture("tile.png"), test.home, 100.0f);
        segment.MoveBy(test.distance, 100.0f);
        for (size_t i = 0; i < test.ys.size(); ++i) {
            segment.Advance(0.1f);
            EXPECT_NEAR(segment.GetPosition().y, test.ys[i], 1e-4f) << test.home << " " << i;
        }
        // Each listed case ends on its target within the listed steps, so the slat has stopped.
        EXPECT_FALSE(segment.IsMoving());
        segment.Reset();
        // Reset puts the slat back at the home it was built with, even after it wrapped around.
        EXPECT_EQ(segment.GetPosition().y, test.home);
    }
}

TEST_F(BandTest, TheBeltSoundsFromEachFillUntilTheNewBottleReachesTheSpout)
{
    FakeMixerWorld world;
    SizeTextures(world);
    // Tier 3 cycles the bottle tints through colours 0, 1 and 2, one per fill.
    world.tier = 3;
    Band band(world, Config());
    ASSERT_EQ(band.GetBottles().size(), 1u);
    EXPECT_EQ(band.GetWaitingBottle()->GetY(), 40.0f);
    // slidePosY 300 minus half the slide's 20 height.
    EXPECT_EQ(band.GetSlideTop(), 290.0f);
    const std::vector<TColor> expected = {MixerColorTable::GetBottleColour(0),
                                          MixerColorTable::GetBottleColour(1),
                                          MixerColorTable::GetBottleColour(2)};
    for (int fill = 0; fill < 3; ++fill) {
        // Cleared for each fill so the log holds only what that fill produced.
        world.log.clear();
        Bottle* filled = band.GetWaitingBottle();
        band.AddBottle();
        band.Advance();
        EXPECT_TRUE(filled->GetStateMachine().IsInState(BottleFilledState::Instance()));
        // Only the green channel of the tint is compared, because it differs between the three
        // bottle colours.
        EXPECT_EQ(filled->GetContent().GetSprite()->GetDrawState().tint.g, expected[fill].g);
        EXPECT_EQ(world.log, (std::vector<std::string>{"effect ingredientmixingparticle.lua",
                                                       "sound mixing_machine_sound.ogg"}));
        // New bottles start half a bottle above the band and ride 60 down to the spout.
        Bottle* next = band.GetWaitingBottle();
        // A new bottle starts at -20 and travels 60 down to the spout at 40.
        EXPECT_EQ(next->GetY(), -20.0f);
        int steps = 0;
        while (!next->GetStateMachine().IsInState(BottleWaitingToBeFilledState::Instance()) &&
               steps < 1000) {
            next->Step(kBandStepSeconds);
            ++steps;
        }
        EXPECT_NEAR(steps, 60, 1);
        // The belt sound stops in the step where the new bottle reaches the spout.
        EXPECT_EQ(world.log.back(), "stop mixing_machine_sound.ogg");
        // The slats move as far as the bottle did.
        EXPECT_EQ(band.GetSegments()[0]->GetTargetY(), -10.0f + 60.0f * (fill + 1));
        // The slats are run to their targets before the next fill, so the next target adds 60 to a
        // slat at rest.
        for (BandSegment* segment : band.GetSegments())
            while (segment->IsMoving())
                segment->Advance(kBandStepSeconds);
    }
    // The effect played over the waiting bottle in the activity's space.
    ASSERT_FALSE(world.effectPositions.empty());
    // x 600 is config.x; y 90 is config.y 50 plus the waiting bottle's 40.
    EXPECT_EQ(world.effectPositions[0].x, 600.0f);
    EXPECT_EQ(world.effectPositions[0].y, 90.0f);
}

TEST_F(BandTest, AResetLeavesOneBottleAtTheSpoutAndTheSlatsHome)
{
    FakeMixerWorld world;
    SizeTextures(world);
    Band band(world, Config());
    // Taken before any fill, so the comparison below shows Reset leaves the band with as many
    // children as when it was built.
    const size_t children = band.GetChildCount();
    for (int fill = 0; fill < 4; ++fill) {
        band.AddBottle();
        band.Advance();
    }
    Settle(band);
    band.Reset();
    ASSERT_EQ(band.GetBottles().size(), 1u);
    EXPECT_EQ(band.GetChildCount(), children);
    EXPECT_EQ(band.GetWaitingBottle()->GetY(), 40.0f);
    EXPECT_EQ(band.GetWaitingBottle()->GetFloorY(), 280.0f);
    for (int i = 0; i < Band::kSegmentCount; ++i)
        EXPECT_EQ(band.GetSegments()[static_cast<size_t>(i)]->GetPosition().y, -10.0f + 20.0f * i);
    // The stack starts again at the bottom.
    band.AddBottle();
    // The bottle kept at the spout counts as floor 0, so the next bottle gets floor 1.
    EXPECT_EQ(band.GetBottles().back()->GetFloorY(), 280.0f - kBottleHeight);
}

} // namespace
