/*
 * Checks the meditating heroine against a fresh FakeMeditationWorld in each case, built from
 * HeroineSettings with at most one field changed. A test lifts her, feeds her an eaten thought or
 * drops her, then advances her with fixed steps of kJadeDt. SettleJade steps until she neither
 * rises nor falls. The tests then read her height, position, sway, dust, catch scaling and shadow,
 * and check them against the world's log of sounds and effects and its recorded effect positions.
 */
#include "game/minigames/meditation/MeditatingJade.h"

#include "tests/game/minigames/meditation/FakeMeditationWorld.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using MeditationTesting::FakeMeditationWorld;
using namespace YOLT::SpaMeditation;

using MeditatingJadeTest = EngineStateTest;

// Step length in seconds for every Step call here; the 200-step cap in SettleJade makes 10 s.
constexpr float kJadeDt = 0.05f;

// maxHeight 200 caps every lift here (a lift of 1000 settles at 200), and dustHeight 40 lies below
// the usual lift of 50, so a landing from 50 can raise dust.
MeditatingJade::Settings HeroineSettings()
{
    MeditatingJade::Settings settings;
    settings.radius = 60.0f;
    settings.maxHeight = 200.0f;
    settings.initialHeight = 100.0f;
    settings.happyHeight = 30.0f;
    settings.gravity = 600.0f;
    settings.maxSwingingAngle = 10.0f;
    settings.swingingSpeed = 1.0f;
    settings.dustHeight = 40.0f;
    settings.speed = 100.0f;
    return settings;
}

// Steps until she neither rises nor falls (at most 10 s of steps).
void SettleJade(MeditatingJade& jade)
{
    // The cap of 200 steps keeps a test finite should she never stop moving.
    for (int i = 0; i < 200 && (jade.IsRising() || jade.IsFalling()); ++i)
        jade.Step(kJadeDt);
}

TEST_F(MeditatingJadeTest, SheRisesToHerLiftButNeverAboveHerHighest)
{
    const struct
    {
        float lift;
        float height;
        bool swaying;
    } cases[] = {{20.0f, 20.0f, false}, {50.0f, 50.0f, true}, {1000.0f, 200.0f, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.lift);
        FakeMeditationWorld world;
        MeditatingJade* jade = world.MakeJade(HeroineSettings());
        jade->Lift(test.lift);
        EXPECT_TRUE(world.Logged("sound med_jade_up.ogg"));
        SettleJade(*jade);
        EXPECT_FLOAT_EQ(jade->GetLiftHeight(), test.height);
        // Screen y grows downward, so a lift of h puts her h above her base, at baseY - h.
        EXPECT_FLOAT_EQ(jade->GetPosition().y, jade->GetBaseY() - test.height);
        EXPECT_EQ(jade->IsSwinging(), test.swaying);
    }
}

TEST_F(MeditatingJadeTest, TheSwayTurnsAtItsBoundOnTheUpdateAfterPassingIt)
{
    FakeMeditationWorld world;
    MeditatingJade* jade = world.MakeJade(HeroineSettings());
    // maxSwingingAngle of 10 degrees in radians, about 0.1745, which is what GetMaxSwingAngle is
    // expected to report.
    const float bound = 10.0f * 3.14159f / 180.0f;
    EXPECT_NEAR(jade->GetMaxSwingAngle(), 0.1745f, 0.0001f);
    jade->Lift(100.0f);
    SettleJade(*jade);
    ASSERT_TRUE(jade->IsSwinging());
    float most = 0.0f;
    float least = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float before = jade->GetSwingAngle();
        jade->Step(kJadeDt);
        const float after = jade->GetSwingAngle();
        most = std::max(most, after);
        least = std::min(least, after);
        // The angle may pass the bound by up to one step; on the following step the test expects
        // it to stand exactly kJadeDt back inside.
        if (before >= bound) {
            EXPECT_NEAR(after, bound - kJadeDt, 1e-5f);
        }
        if (before <= -bound) {
            EXPECT_NEAR(after, -bound + kJadeDt, 1e-5f);
        }
    }
    // Over 10 s both extremes are reached, each within one step of its bound.
    EXPECT_GT(most, bound - kJadeDt);
    EXPECT_LT(most, bound + kJadeDt + 1e-5f);
    EXPECT_LT(least, -bound + kJadeDt);
    EXPECT_GT(least, -bound - kJadeDt - 1e-5f);
}

TEST_F(MeditatingJadeTest, AFallFromAClickLandsWithoutDustAndAnEatenThoughtRaisesItFromHigh)
{
    const struct
    {
        bool eaten;
        float dustHeight;
        bool dust;
    } cases[] = {{false, 40.0f, false}, {true, 40.0f, true}, {true, 60.0f, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.eaten) + " " + std::to_string(test.dustHeight));
        FakeMeditationWorld world;
        MeditatingJade::Settings settings = HeroineSettings();
        settings.dustHeight = test.dustHeight;
        MeditatingJade* jade = world.MakeJade(settings);
        jade->Lift(50.0f);
        SettleJade(*jade);
        ASSERT_FLOAT_EQ(jade->GetLiftHeight(), 50.0f);
        if (test.eaten)
            jade->OnThoughtEaten();
        else
            jade->Fall(500.0f);
        EXPECT_EQ(world.Logged("sound med_jade_down.ogg"), test.dust);
        SettleJade(*jade);
        EXPECT_FLOAT_EQ(jade->GetLiftHeight(), 0.0f);
        EXPECT_FLOAT_EQ(jade->GetPosition().y, jade->GetBaseY());
        EXPECT_FALSE(jade->IsSwinging());
        // A dusty landing spawns two dust effects, which the test expects 80 apart in x.
        EXPECT_EQ(world.CountLogged("effect dust.lua"), test.dust ? 2 : 0);
        if (test.dust) {
            ASSERT_EQ(world.effects.size(), 2u);
            EXPECT_FLOAT_EQ(world.effects[1].x - world.effects[0].x, 80.0f);
            EXPECT_TRUE(jade->IsDustRaised());
            // Advancing the fake clock by kDustMs, then taking one step, is expected to settle the
            // dust.
            world.timeMs += MeditatingJade::kDustMs;
            jade->Step(kJadeDt);
            EXPECT_FALSE(jade->IsDustRaised());
        }
    }
}

TEST_F(MeditatingJadeTest, CatchPointsScaleWithHerHeight)
{
    const struct
    {
        float maxHeight;
        float lift;
        int points;
        int scaled;
    } cases[] = {{200.0f, 0.0f, 10, 0},   {200.0f, 100.0f, 10, 5}, {200.0f, 200.0f, 10, 10},
                 {200.0f, 150.0f, 10, 7}, {0.0f, 0.0f, 10, 0},     {200.0f, 200.0f, -4, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.maxHeight) + " " + std::to_string(test.lift));
        FakeMeditationWorld world;
        MeditatingJade::Settings settings = HeroineSettings();
        settings.maxHeight = test.maxHeight;
        MeditatingJade* jade = world.MakeJade(settings);
        if (test.lift > 0.0f) {
            jade->Lift(test.lift);
            SettleJade(*jade);
        }
        EXPECT_EQ(jade->ScaleCatchPoints(test.points), test.scaled);
    }
}

TEST_F(MeditatingJadeTest, TheShadowStaysBetweenItsSmallestAndItsFirstScale)
{
    FakeMeditationWorld world;
    MeditatingJade* jade = world.MakeJade(HeroineSettings());
    jade->SetShadow("shadow", TVec3(400.0f, 560.0f, 0.0f), 1.0f, 0.5f, 0.01f);
    ASSERT_NE(jade->GetShadow(), nullptr);
    jade->SetShadow("shadow", TVec3(0.0f, 0.0f, 0.0f), 2.0f, 0.1f, 1.0f); // ignored
    // Starting least at 1 and most at 0 lets the first watched scale move both.
    float least = 1.0f;
    float most = 0.0f;
    const auto watch = [&] {
        least = std::min(least, jade->GetShadowScale());
        most = std::max(most, jade->GetShadowScale());
        // The sprite's x scale must always match the scale she reports.
        EXPECT_FLOAT_EQ(jade->GetShadow()->GetSprite()->GetMatrix().At(0, 0),
                        jade->GetShadowScale());
    };
    jade->Lift(1000.0f);
    for (int i = 0; i < 100; ++i) {
        jade->Step(kJadeDt);
        watch();
    }
    // At full height the shadow shrinks to 0.5 and no further; after she lands it returns to 1.0,
    // and it never moves sideways.
    EXPECT_FLOAT_EQ(least, 0.5f);
    jade->OnThoughtEaten();
    for (int i = 0; i < 100; ++i) {
        jade->Step(kJadeDt);
        watch();
    }
    EXPECT_FLOAT_EQ(most, 1.0f);
    EXPECT_FLOAT_EQ(jade->GetShadow()->GetPosition().x, 400.0f);
}

} // namespace
