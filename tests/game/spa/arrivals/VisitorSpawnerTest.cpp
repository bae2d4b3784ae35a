/*
 * Runs `VisitorSpawner` against the recording site and then the real level site. Passers-by come
 * in eleven kinds, and some draws bring nobody. The interval after a visitor falls between 5000
 * and 11000 ms. The villain comes only with a positive node A, and then once. `Update` spawns once
 * the interval has run out since the last spawn.
 */
#include "game/spa/arrivals/VisitorSpawner.h"

#include "game/spa/arrivals/LevelSpawnSite.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/villain/Villain.h"
#include "game/spa/villain/VillainStates.h"
#include "tests/game/spa/arrivals/TestSpawnSite.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace YOLT::Velmora {
namespace {

class VisitorSpawnerTest : public EngineStateTest
{
protected:
    // An `ASSERT` in `SetUp` ends the test at once when the scene fails to start.
    void SetUp() override { ASSERT_TRUE(mScene.Start()); }

    int CountVillains(const TestSpawnSite& site) const
    {
        int villains = 0;
        for (Core::Entity* visitor : site.visitors)
            villains += Core::KindCast<Villain>(visitor) != nullptr ? 1 : 0;
        return villains;
    }

    // The first visitor who is somebody (the site's draws may bring nobody first).
    static Customer* FirstPasserBy(VisitorSpawner& spawner, SpawnSite& site)
    {
        Core::Entity* visitor = nullptr;
        // Repeats `Spawn` until it returns a visitor; the result is null if that visitor is not a
        // `Customer`.
        while (visitor == nullptr)
            visitor = spawner.Spawn(site);
        return Core::KindCast<Customer>(visitor);
    }

    CustomerScene mScene;
};

TEST_F(VisitorSpawnerTest, PassersByComeOfEveryKindAndTheTwelfthDrawBringsNobody)
{
    TestSpawnSite site(mScene.Level(), 11);
    VisitorSpawner spawner;
    std::set<std::string> kinds;
    int nobody = 0;
    // 150 spawns are enough to meet all eleven kinds and at least one empty draw with seed 11.
    for (int i = 0; i < 150; ++i) {
        const uint32_t interval = spawner.GetInterval();
        Core::Entity* visitor = spawner.Spawn(site);
        if (visitor == nullptr) {
            ++nobody;
            // An empty draw keeps the interval as it was; only a real visitor draws a new one.
            EXPECT_EQ(spawner.GetInterval(), interval) << "nobody came: the interval stays";
            continue;
        }
        kinds.insert(visitor->GetClassName());
        EXPECT_GE(spawner.GetInterval(), 5000u);
        EXPECT_LE(spawner.GetInterval(), 11000u);
    }
    EXPECT_EQ(kinds.size(), 11u);
    EXPECT_GT(nobody, 0);
    // With no spying nodes set, the villain never comes.
    EXPECT_EQ(CountVillains(site), 0) << "no spying nodes, no villain";
    // Passers-by go through `AddVisitor`, never `AddCustomer`, so the site's customer list stays
    // empty.
    EXPECT_EQ(site.customers.size(), 0u) << "passers-by are no customers of the day";
}

TEST_F(VisitorSpawnerTest, APasserByGivesUpHerChairAndWalksOutByAnotherEntry)
{
    TestSpawnSite site(mScene.Level(), 3);
    VisitorSpawner spawner;
    Customer* customer = FirstPasserBy(spawner, site);
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(site.released.size(), 1u);
    EXPECT_EQ(site.released[0], customer);
    ASSERT_EQ(site.walking.size(), 1u);
    EXPECT_EQ(site.walking[0], customer);
    const BaseLevel& level = mScene.Level();
    const auto& graph = mScene.Level().GetNavigationGraph();
    // She appears at the last entry node, and her single destination must be a different point.
    EXPECT_EQ(customer->GetPosition().x, graph.GetNode(level.GetLastEntryNode()).position.x);
    ASSERT_EQ(customer->GetDestinationQueue().GetDestinationCount(), 1);
    const TVec3 exit = customer->GetDestinationQueue().GetFirstDestination()->position;
    EXPECT_FALSE(exit.x == customer->GetPosition().x && exit.y == customer->GetPosition().y)
        << "she leaves by another entry node";
    EXPECT_EQ(customer->GetParent(), &mScene.Level().GetMainLayer());
}

TEST_F(VisitorSpawnerTest, TheVillainNeverComesWithoutAPositiveNodeA)
{
    // Node A of 0 and of -1 are both refused, whatever node B is.
    for (const auto& nodes : {std::pair{0, 4}, std::pair{-1, 4}}) {
        TestSpawnSite site(mScene.Level(), 5);
        VisitorSpawner spawner;
        spawner.SetVillainSpyingNodes(nodes.first, nodes.second);
        for (int i = 0; i < 60; ++i)
            spawner.Spawn(site);
        EXPECT_EQ(CountVillains(site), 0) << nodes.first;
        EXPECT_FALSE(spawner.IsVillainSpawned());
    }
}

TEST_F(VisitorSpawnerTest, TheVillainComesAtMostOnceAndSpiesAtNodeAWhenBIsMissing)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        TestSpawnSite site(mScene.Level(), seed);
        VisitorSpawner spawner;
        // Node B is missing (-1), so the villain must spy at node 4. The scene is expected to
        // place that node at (200, 300).
        spawner.SetVillainSpyingNodes(4, -1);
        for (int i = 0; i < 60; ++i)
            spawner.Spawn(site);
        ASSERT_EQ(CountVillains(site), 1) << "seed " << seed;
        EXPECT_TRUE(spawner.IsVillainSpawned());
        for (Core::Entity* visitor : site.visitors) {
            Villain* villain = Core::KindCast<Villain>(visitor);
            if (villain == nullptr)
                continue;
            EXPECT_TRUE(villain->GetStateMachine().IsInState(VillainWalking::Instance()));
            ASSERT_EQ(villain->GetDestinationQueue().GetDestinationCount(), 1);
            const TVec3 spy = villain->GetDestinationQueue().GetFirstDestination()->position;
            EXPECT_EQ(spy.x, 200.0f) << "seed " << seed;
            EXPECT_EQ(spy.y, 300.0f) << "seed " << seed;
        }
    }
}

TEST_F(VisitorSpawnerTest, VisitorsComeWhenTheIntervalIsOver)
{
    TestSpawnSite site(mScene.Level(), 8);
    VisitorSpawner spawner;
    // A new spawner starts with an 8000 ms interval measured from time 0. At 7999 ms nothing
    // comes; at 8000 ms a spawn is made and the last spawn time becomes 8000.
    EXPECT_EQ(spawner.GetInterval(), 8000u);
    spawner.Update(7999, site);
    EXPECT_TRUE(site.visitors.empty());
    EXPECT_EQ(spawner.GetLastSpawnTime(), 0u);
    spawner.Update(8000, site);
    EXPECT_EQ(spawner.GetLastSpawnTime(), 8000u);
    const uint32_t interval = spawner.GetInterval();
    const size_t before = site.visitors.size();
    // One millisecond short of the new interval, no further visitor comes.
    spawner.Update(8000 + interval - 1, site);
    EXPECT_EQ(site.visitors.size(), before);
    EXPECT_EQ(spawner.GetLastSpawnTime(), 8000u);
}

TEST_F(VisitorSpawnerTest, OnTheLevelAPasserByFreesHerChairAndWalksOut)
{
    Testing::StationDouble& first =
        mScene.AddStation(StationKind::WaitingChair, TVec3(300.0f, 400.0f, 0.0f));
    mScene.AddStation(StationKind::WaitingChair, TVec3(400.0f, 400.0f, 0.0f));
    mScene.AddStation(StationKind::MassageTable, TVec3(500.0f, 400.0f, 0.0f));
    LevelSpawnSite site(mScene.Level());
    EXPECT_EQ(site.CountFreeWaitingChairs(), 2);
    VisitorSpawner spawner;
    Customer* customer = FirstPasserBy(spawner, site);
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->GetTargetStation(), nullptr);
    // Releasing her chair sends `CustomerGone` to the first chair. Her target is cleared and the
    // free count is back to two.
    EXPECT_NE(std::find(first.received.begin(), first.received.end(),
                        ToNumber(StationMessage::CustomerGone)),
              first.received.end());
    EXPECT_EQ(site.CountFreeWaitingChairs(), 2);
    EXPECT_TRUE(customer->GetStateMachine().IsInState(StateCustomerWalking::Instance()));
    EXPECT_TRUE(mScene.Level().GetCustomers().empty()) << "no customer of the day";
}

} // namespace
} // namespace YOLT::Velmora
