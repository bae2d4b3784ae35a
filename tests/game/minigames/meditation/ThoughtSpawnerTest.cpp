/*
 * Checks how ThoughtSpawner places thoughts in a FakeMeditationWorld, which supplies its
 * generator, clock, heroine and the spawner itself. Relaxing thoughts come as clusters around a
 * first thought and stressing thoughts with extras, both held to caps set on the spawner
 * beforehand. Every placed thought must stay inside the 800 by 540 field and, where a heroine
 * exists, off her. The last test covers picture choice from a list and Reset, which empties both
 * lists and must remove the relaxing thoughts from the world.
 */
#include "game/minigames/meditation/ThoughtSpawner.h"

#include "game/minigames/meditation/BaseRelaxingThought.h"
#include "game/minigames/meditation/StressingThought.h"
#include "tests/game/minigames/meditation/FakeMeditationWorld.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using MeditationTesting::FakeMeditationWorld;
using namespace YOLT::SpaMeditation;

using ThoughtSpawnerTest = EngineStateTest;

// Only the extra count, the ring offset and the age are set; every other field keeps the
// ThoughtParams defaults.
ThoughtParams ClusterParams(int extraCount, float extraOffset)
{
    ThoughtParams params;
    params.extraCount = extraCount;
    params.extraOffset = extraOffset;
    params.age = 60000.0f;
    return params;
}

// Over seeds 1 to 60, each cluster must hold the first thought plus zero to four extras, each
// extra exactly 50 from the first (within 0.01) and inside the field. When there is an extra, the
// first one must sit straight above, at y minus 50.
TEST_F(ThoughtSpawnerTest, AClusterHoldsOneToExtraCountPlusOneTheFirstExtraStraightAbove)
{
    std::set<size_t> sizes;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        FakeMeditationWorld world;
        world.GetRandom().Seed(seed);
        // Each seed also gets its own clock time, for example 1074 ms for seed 2.
        world.timeMs = 1000 + seed * 37;
        ThoughtSpawner& spawner = world.GetSpawner();
        // A cap of 100 is far above one cluster, so the cap never trims a cluster here.
        spawner.SetRelaxingCap(100);
        ASSERT_TRUE(spawner.AddRelaxingThought(ClusterParams(4, 50.0f)));
        const std::vector<BaseRelaxingThought*>& cluster = spawner.GetRelaxing();
        ASSERT_GE(cluster.size(), 1u);
        ASSERT_LE(cluster.size(), 5u);
        sizes.insert(cluster.size());
        const TVec3 first = cluster[0]->GetPosition();
        for (size_t i = 1; i < cluster.size(); ++i) {
            const TVec3 at = cluster[i]->GetPosition();
            EXPECT_NEAR(std::hypot(at.x - first.x, at.y - first.y), 50.0f, 0.01f);
            EXPECT_GE(at.x, 0.0f);
            EXPECT_LE(at.x, 800.0f);
            EXPECT_GE(at.y, 0.0f);
            EXPECT_LE(at.y, 540.0f);
        }
        if (cluster.size() >= 2) {
            EXPECT_NEAR(cluster[1]->GetPosition().x, first.x, 0.01f);
            EXPECT_NEAR(cluster[1]->GetPosition().y, first.y - 50.0f, 0.01f);
        }
    }
    // Every size from a lone thought to a full ring of four turned up.
    EXPECT_EQ(sizes.size(), 5u);
}

// Cap 3 with a small offset checks the cap; offsets 200 and 700 with cap 100 check that extras
// pushed far out are still kept inside the field. The heroine, radius 120 at height 200, must
// contain no thought.
TEST_F(ThoughtSpawnerTest, ClustersStopAtTheCapAndKeepOffTheHeroineAndTheEdges)
{
    const struct
    {
        int cap;
        float offset;
    } cases[] = {{3, 50.0f}, {100, 200.0f}, {100, 700.0f}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.cap) + " " + std::to_string(test.offset));
        FakeMeditationWorld world;
        MeditatingJade::Settings settings;
        settings.radius = 120.0f;
        settings.initialHeight = 200.0f;
        MeditatingJade* jade = world.MakeJade(settings);
        ThoughtSpawner& spawner = world.GetSpawner();
        spawner.SetRelaxingCap(test.cap);
        for (int i = 0; i < 40; ++i) {
            // Time moves 113 ms between the 40 additions, so successive clusters are not made at
            // the same instant.
            world.timeMs += 113;
            spawner.AddRelaxingThought(ClusterParams(6, test.offset));
        }
        const std::vector<BaseRelaxingThought*>& all = spawner.GetRelaxing();
        EXPECT_LE(all.size(), static_cast<size_t>(test.cap));
        // This fails only if the add succeeded and also left the list past the cap.
        EXPECT_FALSE(spawner.AddRelaxingThought(ClusterParams(6, test.offset)) &&
                     all.size() > static_cast<size_t>(test.cap));
        for (const BaseRelaxingThought* thought : all) {
            const TVec3 at = thought->GetPosition();
            EXPECT_FALSE(jade->Contains(TVec2(at.x, at.y))) << at.x << "," << at.y;
            EXPECT_GE(at.x, 0.0f);
            EXPECT_LE(at.x, 800.0f);
            EXPECT_GE(at.y, 0.0f);
            EXPECT_LE(at.y, 540.0f);
        }
    }
}

// With an extra count of 2, the first call makes one or two stressing thoughts (both sizes must
// turn up over seeds 1 to 30), so the bound here is the extra count itself, not count plus one as
// for relaxing clusters.
TEST_F(ThoughtSpawnerTest, StressingExtrasStopOnceTheirCountIsAlive)
{
    std::set<size_t> firstSizes;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        FakeMeditationWorld world;
        world.GetRandom().Seed(seed);
        ThoughtSpawner& spawner = world.GetSpawner();
        spawner.SetStressingCap(10);
        StressingThoughtParams params;
        params.extraCount = 2;
        ASSERT_NE(spawner.AddStressingThought(params, false), nullptr);
        const size_t first = spawner.GetStressing().size();
        EXPECT_GE(first, 1u);
        EXPECT_LE(first, 2u); // the bound is the extra count itself
        firstSizes.insert(first);
        // More calls are made until two stressing thoughts are alive.
        while (spawner.GetStressing().size() < 2)
            spawner.AddStressingThought(params, false);
        // From here each call must add exactly one thought, because no extras are made once the
        // extra count is alive.
        const size_t before = spawner.GetStressing().size();
        ASSERT_NE(spawner.AddStressingThought(params, false), nullptr);
        EXPECT_EQ(spawner.GetStressing().size(), before + 1);
    }
    EXPECT_EQ(firstSizes.size(), 2u);
}

// Thirty single relaxing thoughts must between them use all three listed pictures. A null list
// gives an empty picture name.
TEST_F(ThoughtSpawnerTest, PicturesArePickedFromTheListAndResetEmptiesBothLists)
{
    FakeMeditationWorld world;
    ThoughtSpawner& spawner = world.GetSpawner();
    const std::vector<TString> calm{"sun", "wave", "cloud"};
    spawner.SetRelaxingTextures(&calm);
    spawner.SetRelaxingCap(50);
    spawner.SetStressingCap(50);
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        spawner.AddRelaxingThought(ClusterParams(0, 0.0f));
        seen.insert(spawner.GetRelaxing().back()->GetParams().chosenTexture.CStr());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"sun", "wave", "cloud"}));
    EXPECT_STREQ(ThoughtSpawner::PickTexture(nullptr, world.GetRandom()).CStr(), "");
    spawner.AddStressingThought(StressingThoughtParams{}, false);
    // A copy, not a reference, since Reset empties the spawner's list; the copy lets the test
    // check that the world removed each of these thoughts.
    const std::vector<BaseRelaxingThought*> relaxing = spawner.GetRelaxing();
    spawner.Reset();
    EXPECT_TRUE(spawner.GetRelaxing().empty());
    EXPECT_TRUE(spawner.GetStressing().empty());
    for (const BaseRelaxingThought* thought : relaxing)
        EXPECT_TRUE(world.IsRemoved(thought));
}

} // namespace
