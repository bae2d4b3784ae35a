/*
 * Checks single meditation thoughts in a FakeMeditationWorld, which counts relaxation, catches and
 * destroyed thoughts and logs sounds. The helpers add a thought through the spawner with a high
 * cap and move it to a fixed spot, so the spawner's own placement does not matter. Clicks go to
 * the thought's own position through AtThought. The tests cover hits on relaxing thoughts, catches
 * of stressing thoughts with their windows and popups, a hunter losing its prey, breeding after
 * eating, shared wander targets and where thoughts are born.
 */
#include "game/minigames/meditation/RelaxingThought.h"
#include "game/minigames/meditation/StressingChasingState.h"
#include "game/minigames/meditation/StressingThought.h"
#include "game/minigames/meditation/StressingWanderingState.h"
#include "tests/game/minigames/meditation/FakeMeditationWorld.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MeditationTesting::FakeMeditationWorld;
using namespace YOLT::SpaMeditation;

using ThoughtTest = EngineStateTest;

// Thoughts show a 40 x 40 static picture (what a click hits) and never move by
// themselves in these tests (dt 0).
ThoughtParams RelaxingParams(int toughness)
{
    ThoughtParams params;
    params.chosenTexture = "calm";
    params.toughness = toughness;
    // Each hit takes exactly this penalty off the world's relaxation, which the first test checks
    // as -2 per hit.
    params.penalty = 2.0f;
    params.fallDistance = 30.0f;
    params.collisionRadius = 10.0f;
    params.age = 60000.0f;
    params.deadSound = "audio/pop.ogg";
    return params;
}

// The waiting time is 200 or 201 ms, which bounds the hunter's wait, and a vision of 1000 lets a
// hunter see prey 400 away.
StressingThoughtParams StressingParams(int toughness)
{
    StressingThoughtParams params;
    params.chosenTexture = "worry";
    params.toughness = toughness;
    params.vision = 1000.0f;
    params.radius = 10.0f;
    params.minWaitingTime = 200;
    params.maxWaitingTime = 201;
    params.deadSound = "audio/zap.ogg";
    return params;
}

// The spawner keeps base pointers, so the new last entry is cast back to the relaxing type; the
// cap is raised first so the add is not refused.
RelaxingThought* AddRelaxing(FakeMeditationWorld& world, const ThoughtParams& params,
                             const TVec3& at)
{
    world.GetSpawner().SetRelaxingCap(100);
    world.GetSpawner().AddRelaxingThought(params);
    auto* thought = static_cast<RelaxingThought*>(world.GetSpawner().GetRelaxing().back());
    thought->SetPosition(at);
    return thought;
}

// Unlike relaxing thoughts, the stressing add returns the new thought itself; the raised cap keeps
// it from being refused here.
StressingThought* AddStressing(FakeMeditationWorld& world, const StressingThoughtParams& params,
                               const TVec3& at)
{
    world.GetSpawner().SetStressingCap(100);
    StressingThought* thought = world.GetSpawner().AddStressingThought(params, false);
    thought->SetPosition(at);
    return thought;
}

// Drops z so a click lands on the centre of the thought's picture.
TVec2 AtThought(const JadeThought& thought)
{
    return TVec2(thought.GetPosition().x, thought.GetPosition().y);
}

// Toughness 0 and 1 both go in one hit and 3 in three. Every hit makes the heroine fall and costs
// 2 relaxation, so after the third hit of three relaxation is -6; the destroyed count rises only
// on the last hit.
TEST_F(ThoughtTest, EveryHitOnARelaxingThoughtCostsItsPenaltyAndTheLastDestroysIt)
{
    const struct
    {
        int toughness;
        int hits;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.toughness);
        FakeMeditationWorld world;
        MeditatingJade* jade = world.MakeJade(MeditatingJade::Settings{});
        RelaxingThought* thought =
            AddRelaxing(world, RelaxingParams(test.toughness), TVec3(200.0f, 200.0f, 0.0f));
        for (int hit = 1; hit <= test.hits; ++hit) {
            EXPECT_TRUE(thought->OnMouseDown(AtThought(*thought)));
            EXPECT_TRUE(jade->IsFalling());
            EXPECT_FLOAT_EQ(world.relaxation, -2.0f * static_cast<float>(hit));
            EXPECT_EQ(world.relaxingDestroyed, hit == test.hits ? 1 : 0);
        }
        EXPECT_EQ(thought->GetToughnessLeft(), 0u);
        EXPECT_FALSE(thought->IsInputEnabled());
        // Once destroyed, input is off, so another press is not taken and nothing is counted
        // twice.
        EXPECT_FALSE(thought->OnMouseDown(AtThought(*thought)));
        EXPECT_EQ(world.relaxingDestroyed, 1);
        // Its dying effect is missing here, so it is done at once: the thought leaves.
        thought->Step(0.0f);
        EXPECT_TRUE(thought->IsDead());
        EXPECT_TRUE(world.IsRemoved(thought));
        // Removal from the world is separate from the spawner's list; CollectDead is what drops
        // the dead entry.
        world.GetSpawner().CollectDead();
        EXPECT_TRUE(world.GetSpawner().GetRelaxing().empty());
    }
}

// A miss and a hit that leaves toughness both return false, so the press is not consumed; only the
// hit taking toughness from 1 to 0 returns true and counts a catch.
TEST_F(ThoughtTest, OnlyTheDestroyingHitOnAStressingThoughtTakesThePress)
{
    FakeMeditationWorld world;
    StressingThought* thought =
        AddStressing(world, StressingParams(2), TVec3(300.0f, 200.0f, 1.0f));
    EXPECT_FALSE(thought->OnMouseDown(TVec2(700.0f, 500.0f))); // a miss
    EXPECT_EQ(thought->GetToughnessLeft(), 2u);
    EXPECT_FALSE(thought->OnMouseDown(AtThought(*thought)));
    EXPECT_EQ(thought->GetToughnessLeft(), 1u);
    EXPECT_EQ(world.catches, 0);
    EXPECT_TRUE(thought->OnMouseDown(AtThought(*thought)));
    EXPECT_EQ(world.catches, 1);
}

// With slow's max set to 0, slow has no upper end (90000 ms is still slow). 5000 ms lies in the
// gap between average and slow, so it gives no popup text and no relaxation. Each popup is the
// window's label plus its points, and relaxation gains those full points.
TEST_F(ThoughtTest, TheCatchWindowFollowsTheAgeWithItsBoundsIncluded)
{
    const struct
    {
        uint32_t age;
        const char* popup;
        float relaxation;
    } cases[] = {
        {0, "instantcatch +10", 10.0f},  {1000, "instantcatch +10", 10.0f},
        {1001, "quickcatch +5", 5.0f},   {2500, "quickcatch +5", 5.0f},
        {4000, "averagecatch +2", 2.0f}, {5000, "", 0.0f},
        {6000, "slowcatch +1", 1.0f},    {90000, "slowcatch +1", 1.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.age);
        FakeMeditationWorld world;
        world.intervals.Set(CatchIntervals::Window::Instant, {0, 1000, 10, 40.0f});
        world.intervals.Set(CatchIntervals::Window::Quick, {1001, 2500, 5, 20.0f});
        world.intervals.Set(CatchIntervals::Window::Average, {2501, 4000, 2, 10.0f});
        world.intervals.Set(CatchIntervals::Window::Slow, {6000, 0, 1, 5.0f});
        MeditatingJade::Settings settings;
        settings.maxHeight = 100.0f;
        settings.speed = 1000.0f;
        MeditatingJade* jade = world.MakeJade(settings);
        // At speed 1000, one second covers the 100 of lift, so she is at her maximum height before
        // the catch.
        jade->Lift(100.0f); // at her highest, points count in full
        jade->Step(1.0f);
        ASSERT_FLOAT_EQ(jade->GetLiftHeight(), 100.0f);
        StressingThought* thought =
            AddStressing(world, StressingParams(1), TVec3(300.0f, 200.0f, 1.0f));
        // The thought was made at the old time, so advancing the clock by the age makes its age
        // exactly that.
        world.timeMs += test.age;
        EXPECT_TRUE(thought->OnMouseDown(AtThought(*thought)));
        EXPECT_EQ(thought->GetAgeMs(), test.age);
        EXPECT_STREQ(thought->GetPopupText().CStr(), test.popup);
        EXPECT_FLOAT_EQ(world.relaxation, test.relaxation);
        EXPECT_TRUE(thought->IsPopupShowing());
    }
}

// On the ground the popup shows only the label, with no points, and relaxation stays 0, but the
// catch is still counted and she starts to rise.
TEST_F(ThoughtTest, ACatchWithTheHeroineOnTheGroundGivesNoPointsButLiftsHer)
{
    FakeMeditationWorld world;
    world.intervals.Set(CatchIntervals::Window::Instant, {0, 1000, 10, 40.0f});
    MeditatingJade::Settings settings;
    settings.maxHeight = 100.0f;
    settings.speed = 100.0f;
    MeditatingJade* jade = world.MakeJade(settings);
    StressingThought* thought =
        AddStressing(world, StressingParams(0), TVec3(300.0f, 200.0f, 1.0f));
    EXPECT_TRUE(thought->OnMouseDown(AtThought(*thought)));
    EXPECT_STREQ(thought->GetPopupText().CStr(), "instantcatch");
    EXPECT_FLOAT_EQ(world.relaxation, 0.0f);
    EXPECT_EQ(world.catches, 1);
    EXPECT_TRUE(jade->IsRising());
}

TEST_F(ThoughtTest, AThoughtStaysListedUntilItsPopupHasFaded)
{
    FakeMeditationWorld world;
    StressingThought* thought =
        AddStressing(world, StressingParams(0), TVec3(300.0f, 200.0f, 1.0f));
    ASSERT_TRUE(thought->OnMouseDown(AtThought(*thought)));
    const float startY = thought->GetPopupPosition().y;
    // The thought must stay in the stressing list for the whole popup, checked every 100 ms.
    for (uint32_t t = 0; t < StressingThought::kPopupMs; t += 100) {
        thought->Step(0.1f);
        EXPECT_EQ(world.GetSpawner().GetStressing().size(), 1u) << t;
        world.timeMs += 100;
    }
    // Over that time the popup moves up the screen (smaller y) and fades below 0.2 alpha.
    EXPECT_LT(thought->GetPopupPosition().y, startY);
    EXPECT_LT(thought->GetPopupAlpha(), 0.2f);
    thought->Step(0.1f); // the popup ends
    EXPECT_FALSE(thought->IsPopupShowing());
    thought->Step(0.1f); // and the thought leaves
    EXPECT_TRUE(world.GetSpawner().GetStressing().empty());
    EXPECT_TRUE(world.IsRemoved(thought));
    // It burst in dark shards, and the burst went back to the world as it left.
    EXPECT_EQ(world.lastPrelude, TString(StressingThought::kDyingTextureLine));
    EXPECT_EQ(world.endedEffects, 1);
}

// The first step is its birth and the second finds the prey and starts the chase. Bursting the
// prey makes the hunter drop it on the next step and draw a wait of 200 or 201 ms. One millisecond
// short of the wait it is still chasing; at the full wait it wanders, so the bound is included.
TEST_F(ThoughtTest, AHunterThatLosesItsPreyWaitsThenWanders)
{
    FakeMeditationWorld world;
    RelaxingThought* prey = AddRelaxing(world, RelaxingParams(1), TVec3(500.0f, 200.0f, 0.0f));
    StressingThought* hunter = AddStressing(world, StressingParams(1), TVec3(100.0f, 200.0f, 1.0f));
    hunter->Step(0.0f); // born
    hunter->Step(0.0f); // sees its prey
    ASSERT_TRUE(hunter->GetStateMachine().IsInState(StressingChasingState::Instance()));
    EXPECT_EQ(hunter->GetPrey(), prey);
    ASSERT_TRUE(prey->OnMouseDown(AtThought(*prey)));
    hunter->Step(0.0f);
    EXPECT_EQ(hunter->GetPrey(), nullptr);
    const uint32_t wait = hunter->GetWaitingTime();
    EXPECT_TRUE(wait == 200 || wait == 201) << wait;
    world.timeMs += wait - 1;
    hunter->Step(0.0f);
    EXPECT_TRUE(hunter->GetStateMachine().IsInState(StressingChasingState::Instance()));
    world.timeMs += 1;
    hunter->Step(0.0f);
    EXPECT_TRUE(hunter->GetStateMachine().IsInState(StressingWanderingState::Instance()));
}

// Parent and prey share one spot, so four steps take the parent through birth, seeing, touching
// and eating. Eating logs the sound, turns off the prey's input, makes the heroine fall and breeds
// one child at the spot with the parent's picture. The bred child eats a second prey the same way
// but makes no thought of its own.
TEST_F(ThoughtTest, AFirstGenerationThoughtBreedsWhereItAteAndABredOneNever)
{
    FakeMeditationWorld world;
    MeditatingJade* jade = world.MakeJade(MeditatingJade::Settings{});
    const TVec3 spot(250.0f, 150.0f, 0.0f);
    RelaxingThought* prey = AddRelaxing(world, RelaxingParams(1), spot);
    StressingThought* parent = AddStressing(world, StressingParams(1), spot);
    // Born, sees its prey, touches it, eats it (eating time 0).
    for (int i = 0; i < 4; ++i)
        parent->Step(0.0f);
    EXPECT_TRUE(world.Logged("sound med_idea_eat.ogg"));
    EXPECT_FALSE(prey->IsInputEnabled());
    EXPECT_TRUE(jade->IsFalling());
    ASSERT_EQ(world.GetSpawner().GetStressing().size(), 2u);
    StressingThought* child = world.GetSpawner().GetStressing()[1];
    EXPECT_TRUE(child->IsBred());
    EXPECT_FALSE(parent->IsBred());
    EXPECT_FLOAT_EQ(child->GetPosition().x, spot.x);
    EXPECT_FLOAT_EQ(child->GetPosition().y, spot.y);
    EXPECT_STREQ(child->GetParams().chosenTexture.CStr(), "worry");

    RelaxingThought* second = AddRelaxing(world, RelaxingParams(1), child->GetPosition());
    for (int i = 0; i < 4; ++i)
        child->Step(0.0f);
    EXPECT_FALSE(second->IsInputEnabled());
    EXPECT_EQ(world.GetSpawner().GetStressing().size(), 2u);
    EXPECT_EQ(world.CountLogged("sound med_idea_eat.ogg"), 2);
}

// The target comes from the clock alone: two thoughts far apart that pick it in the same
// millisecond get the same point, and one millisecond later the point differs.
TEST_F(ThoughtTest, ThoughtsPickingTheirWanderTargetInOneMillisecondPickTheSamePoint)
{
    FakeMeditationWorld world;
    RelaxingThought* a = AddRelaxing(world, RelaxingParams(1), TVec3(100.0f, 100.0f, 0.0f));
    RelaxingThought* b = AddRelaxing(world, RelaxingParams(1), TVec3(600.0f, 400.0f, 0.0f));
    world.timeMs = 4321;
    a->PickWanderTarget();
    b->PickWanderTarget();
    EXPECT_FLOAT_EQ(a->GetWanderTarget().x, b->GetWanderTarget().x);
    EXPECT_FLOAT_EQ(a->GetWanderTarget().y, b->GetWanderTarget().y);
    EXPECT_LE(a->GetWanderTarget().y, 540.0f);
    world.timeMs = 4322;
    b->PickWanderTarget();
    EXPECT_FALSE(a->GetWanderTarget().x == b->GetWanderTarget().x &&
                 a->GetWanderTarget().y == b->GetWanderTarget().y);
}

// With 60 given, a side edge is 600 - 60 - 49 = 491 long, so side births have y below 491. A point
// counts as top if y is 0 and x lies strictly inside; otherwise it must be on x 0 or x 800, never
// the bottom. Each of the three edges must get over 800 of the 3000 draws at seed 7.
TEST_F(ThoughtTest, EdgeBirthsAreOnTheTopLeftOrRightEdgeNeverTheBottom)
{
    ThoughtBirthArea area(60);
    EXPECT_FLOAT_EQ(area.GetEdgeLength(ThoughtBirthArea::kLeft), 600.0f - 60.0f - 49.0f);
    TMersenneTwister random;
    random.Seed(7);
    int top = 0;
    int left = 0;
    int right = 0;
    for (int i = 0; i < 3000; ++i) {
        const TVec2 at = area.PickEdgePoint(random);
        if (at.y == 0.0f && at.x > 0.0f && at.x < 800.0f) {
            ++top;
        } else if (at.x == 0.0f) {
            ++left;
            EXPECT_LT(at.y, 491.0f);
        } else {
            ASSERT_EQ(at.x, 800.0f);
            ++right;
            EXPECT_LT(at.y, 491.0f);
        }
    }
    EXPECT_GT(top, 800);
    EXPECT_GT(left, 800);
    EXPECT_GT(right, 800);
}

// A heroine of radius 150 at height 100 takes much of the field, and 100 stressing thoughts are
// placed with a cap of 200.
TEST_F(ThoughtTest, InsideBirthsKeepOffTheHeroineAndTheGamesGeneratorStaysWhereItWas)
{
    FakeMeditationWorld world;
    MeditatingJade::Settings settings;
    settings.radius = 150.0f;
    settings.initialHeight = 100.0f;
    MeditatingJade* jade = world.MakeJade(settings);
    world.GetSpawner().SetStressingCap(200);
    TMersenneTwister before = world.GetRandom();
    int onHer = 0;
    for (int i = 0; i < 100; ++i) {
        StressingThought* thought =
            world.GetSpawner().AddStressingThought(StressingParams(1), false);
        ASSERT_NE(thought, nullptr);
        onHer += jade->Contains(AtThought(*thought)) ? 1 : 0;
        EXPECT_LE(thought->GetPosition().y, 540.0f);
    }
    // Only a point taken after the attempts ran out may lie on her.
    EXPECT_LE(onHer, 2);
    // Placement drew from copies; the game's generator gave only the thoughts' own draws
    // (one spin sign and one waiting time each).
    for (int i = 0; i < 200; ++i)
        before.NextReal();
    // Skipping 200 draws, two per thought, brings the copy level with the game's generator only if
    // placement used none of its values.
    EXPECT_EQ(before.NextUInt32(), world.GetRandom().NextUInt32());
}

} // namespace
