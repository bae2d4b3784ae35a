/*
 * Tests CustomerFactory. The factory deals customers from a bag in rounds and times spawns from a
 * base and a jitter. It holds a drawn pair of twins until two chairs are free, pairs the twins,
 * puts the first customer first, and reads its registrations and request lists from Lua. Most
 * tests feed a local factory with entries whose creators record each deal in mDealt, and a
 * TestSpawnSite that reports free chairs and collects the customers. SpawnNext deals at once,
 * while Update(time, site) deals only when the current interval has passed since the last attempt.
 * Other tests use the level's own factory and the two Lua files written in SetUp.
 */
#include "game/spa/arrivals/CustomerFactory.h"

#include "engine/script/TLuaTable.h"
#include "engine/script/lua/LuaApi.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/script/WindowScript.h"
#include "game/spa/customers/kinds/CustomerHippie.h"
#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"
#include "game/spa/customers/kinds/CustomerOldMan.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/arrivals/TestSpawnSite.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

class CustomerFactoryTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        SpaHarness::Options options;
        // The script has a fractional count, fractional spawn ranges and a fractional and a
        // negative spying node; only the registration test runs it.
        options.content.emplace_back("scripts/levels/arrivals.lua",
                                     "RegisterCustomerHippie { count = 2.7, other = 1 }\n"
                                     "RegisterCustomerOldMan { firstCustomer = true }\n"
                                     "RegisterCustomerHollywoodTwins {}\n"
                                     "SetSpawnTimeRanges(5000.9, 1000.2)\n"
                                     "SetVillainSpyingNodes(4.5, -1)\n");
        options.content.emplace_back(
            "scripts/levels/requests.lua",
            "requestProps = { customerStationsRequests = { 2, 'x', 70000.5, -1, 3 } }\n");
        ASSERT_TRUE(mScene.Start(options));
    }

    // An entry building test customers and writing its name into the deal record.
    void Add(const char* name, int32_t count, bool first = false)
    {
        CustomerEntry entry;
        entry.name = name;
        // The lambda keeps the name pointer, so name has to outlive the entry; the tests pass
        // string literals. Each creation appends the name to mDealt, recording the order of
        // dealing.
        entry.create = [this, name](SpaFloor* floor) {
            mDealt.push_back(name);
            return std::unique_ptr<Customer>(std::make_unique<CustomerTestDouble>(floor));
        };
        mFactory.AddEntry(std::move(entry), count, first);
    }
    void AddTwins(int32_t count)
    {
        CustomerEntry entry;
        entry.name = "twins";
        // Unlike Add, this entry carries the twins' type and makes real CustomerHollywoodTwins,
        // which the twin tests inspect.
        entry.typeId = &CustomerHollywoodTwins::TypeId;
        entry.create = [this](SpaFloor* floor) {
            mDealt.push_back("twins");
            return CustomerHollywoodTwins::Create(floor);
        };
        mFactory.AddEntry(std::move(entry), count, false);
    }

    CustomerScene mScene;
    CustomerFactory mFactory;
    std::vector<std::string> mDealt;
};

TEST_F(CustomerFactoryTest, EachRoundDealsEveryKindItsCountAndTheOrderFollowsTheSeed)
{
    TestSpawnSite site(mScene.Level(), 1);
    Add("a", 2);
    Add("b", 1);
    Add("c", 1);
    // A round deals four customers (2 + 1 + 1), so 12 spawns make three full rounds.
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(mFactory.SpawnNext(site), nullptr);
    for (int round = 0; round < 3; ++round) {
        std::map<std::string, int> counts;
        for (int i = 0; i < 4; ++i)
            ++counts[mDealt[static_cast<size_t>(4 * round + i)]];
        EXPECT_EQ(counts, (std::map<std::string, int>{{"a", 2}, {"b", 1}, {"c", 1}}))
            << "round " << round;
    }
    // The order within each round is shuffled; this list pins the order this setup produces, so
    // any change to the shuffle shows here.
    const std::vector<std::string> golden = {"b", "a", "a", "c", "b", "c",
                                             "a", "a", "c", "b", "a", "a"};
    EXPECT_EQ(mDealt, golden);
}

TEST_F(CustomerFactoryTest, WithoutAFreeChairNobodyComesButTheAttemptCounts)
{
    TestSpawnSite site(mScene.Level(), 1);
    Add("a", 1);
    // The ranges say 4000 ms, but until the first spawn the factory's interval is 2000 ms, so the
    // first attempt falls due at 2000.
    mFactory.SetSpawnTimeRanges(4000, 0);
    site.freeChairs = 0;
    EXPECT_FALSE(mFactory.Update(1999, site));
    // The attempt at 2000 finds no chair but still counts: the last spawn time moves to 2000.
    EXPECT_TRUE(mFactory.Update(2000, site));
    EXPECT_TRUE(site.customers.empty());
    EXPECT_EQ(mFactory.GetLastSpawnTime(), 2000u);
    site.freeChairs = 1;
    EXPECT_FALSE(mFactory.Update(3999, site)) << "the next attempt waits the whole interval";
    // The interval is still 2000, so the next attempt is due at 4000 and succeeds. Only then is
    // the interval drawn again from the ranges, giving 4000 with no jitter.
    EXPECT_TRUE(mFactory.Update(4000, site));
    ASSERT_EQ(site.customers.size(), 1u);
    EXPECT_EQ(mFactory.GetCurrentInterval(), 4000u);
}

TEST_F(CustomerFactoryTest, ADrawnTwinWaitsForASecondFreeChairAtTheSameBagPosition)
{
    TestSpawnSite site(mScene.Level(), 2);
    Add("a", 5);
    AddTwins(1);
    Add("b", 5);
    // One free chair is enough for a plain customer but not for the twins.
    site.freeChairs = 1;
    int spawned = 0;
    // Spawns until the twins are drawn and held; the counter caps the number of successful spawns.
    while (mFactory.GetHeldTwinDraw() < 0 && spawned < 20) {
        if (mFactory.SpawnNext(site) != nullptr)
            ++spawned;
    }
    const int32_t held = mFactory.GetHeldTwinDraw();
    ASSERT_GE(held, 0) << "the twins were never drawn";
    const size_t dealtBefore = mDealt.size();
    // While the twins are held, every spawn fails, deals nothing and keeps the same bag position.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(mFactory.SpawnNext(site), nullptr);
        EXPECT_EQ(mFactory.GetHeldTwinDraw(), held);
    }
    EXPECT_EQ(mDealt.size(), dealtBefore);
    site.freeChairs = 2;
    // With two free chairs the held twins are dealt, the hold drops to -1 and the second twin is
    // left waiting.
    ASSERT_NE(mFactory.SpawnNext(site), nullptr);
    EXPECT_EQ(mDealt.back(), "twins");
    EXPECT_EQ(mFactory.GetHeldTwinDraw(), -1);
    EXPECT_TRUE(mFactory.IsTwinWaiting());
}

TEST_F(CustomerFactoryTest, TheSecondTwinComesTwoSecondsLaterPairedAndWithoutARequest)
{
    TestSpawnSite site(mScene.Level(), 1);
    AddTwins(1);
    StationRequestBag& requests = mFactory.GetStationRequests();
    // One request value, 3, is loaded for the first twin's services.
    requests.Load({3});
    mFactory.SetSpawnTimeRanges(10000, 0);
    // The first twin comes at 5000, past the starting 2000 ms interval; the second is due 2000 ms
    // later, at 7000.
    ASSERT_TRUE(mFactory.Update(5000, site));
    ASSERT_EQ(site.customers.size(), 1u);
    EXPECT_FALSE(mFactory.Update(6999, site));
    EXPECT_TRUE(mFactory.Update(7000, site));
    ASSERT_EQ(site.customers.size(), 2u);
    auto* first = Core::KindCast<CustomerHollywoodTwins>(site.customers[0]);
    auto* second = Core::KindCast<CustomerHollywoodTwins>(site.customers[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPartner(), second);
    EXPECT_EQ(second->GetPartner(), first);
    EXPECT_EQ(first->GetTwinNumber(), 1);
    EXPECT_EQ(second->GetTwinNumber(), 2);
    EXPECT_EQ(first->GetServiceCount(), 3);
    // The first twin asks for the 3 that was loaded; the second draws no request and keeps 1.
    EXPECT_EQ(second->GetServiceCount(), 1) << "the second twin draws no request";
    EXPECT_FALSE(mFactory.IsTwinWaiting());
    // The next customer is due 10000 ms after the second twin, at 17000.
    EXPECT_FALSE(mFactory.Update(16999, site));
    EXPECT_TRUE(mFactory.Update(17000, site));
}

TEST_F(CustomerFactoryTest, CountZeroDealsOnceAndANegativeCountNeverLeavesTheBag)
{
    TestSpawnSite site(mScene.Level(), 4);
    Add("zero", 0);
    Add("one", 1);
    // Count 0 is dealt once a round, the same as count 1, so six spawns make three rounds of one
    // each.
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(mFactory.SpawnNext(site), nullptr);
    for (int round = 0; round < 3; ++round) {
        std::map<std::string, int> counts;
        for (int i = 0; i < 2; ++i)
            ++counts[mDealt[static_cast<size_t>(2 * round + i)]];
        EXPECT_EQ(counts, (std::map<std::string, int>{{"one", 1}, {"zero", 1}}));
    }

    CustomerFactory endless;
    CustomerEntry entry;
    entry.create = [](SpaFloor* floor) {
        return std::unique_ptr<Customer>(std::make_unique<CustomerTestDouble>(floor));
    };
    // A count of -1 keeps its entry in the bag however many customers are dealt, so one entry is
    // left after five spawns.
    endless.AddEntry(entry, -1, false);
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(endless.SpawnNext(site), nullptr);
    EXPECT_EQ(endless.GetSpawnBag().size(), 1u);
}

TEST_F(CustomerFactoryTest, TheFirstCustomerComesFirstAndAsksForTwoStations)
{
    TestSpawnSite site(mScene.Level(), 5);
    mFactory.GetStationRequests().Load({1});
    Add("plain", 3);
    // Although it is added after plain, the first customer is dealt first and asks for two
    // stations; the next customer gets 1.
    Add("first", 1, true);
    EXPECT_TRUE(mFactory.IsFirstCustomerPending());
    Customer* first = mFactory.SpawnNext(site);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mDealt.front(), "first");
    EXPECT_EQ(first->GetServiceCount(), 2);
    Customer* next = mFactory.SpawnNext(site);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetServiceCount(), 1);
}

TEST_F(CustomerFactoryTest, WithoutRequestsEveryCustomerAsksForOneStation)
{
    TestSpawnSite site(mScene.Level(), 6);
    Add("a", 2);
    // With no request values loaded, each customer asks for one station.
    for (int i = 0; i < 3; ++i) {
        Customer* customer = mFactory.SpawnNext(site);
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(customer->GetServiceCount(), 1);
    }
}

TEST_F(CustomerFactoryTest, TheEndOfTheTutorialBringsTheNextCustomerAtOnce)
{
    BaseLevel& level = mScene.Level();
    CustomerFactory& factory = level.GetCustomerFactory();
    // The level's own factory keeps its starting 2000 ms after new ranges are set; the tutorial's
    // end drops the interval to 0, so the next customer is due at once.
    factory.SetSpawnTimeRanges(9000, 0);
    ASSERT_EQ(factory.GetCurrentInterval(), 2000u);
    level.FinishTutorial();
    EXPECT_EQ(factory.GetCurrentInterval(), 0u);
}

TEST_F(CustomerFactoryTest, NothingRegisteredBringsNobody)
{
    TestSpawnSite site(mScene.Level(), 1);
    // An empty factory deals nothing and adds no customer to the site.
    EXPECT_EQ(mFactory.SpawnNext(site), nullptr);
    EXPECT_TRUE(site.customers.empty());
}

TEST_F(CustomerFactoryTest, IntervalsStayWithinTheRangesAndNeverBelowZero)
{
    struct Case
    {
        int32_t base;
        int32_t jitter;
        uint32_t low;
        uint32_t high;
    };
    // Each interval lies within base plus or minus jitter and never below 0. For example, 500 with
    // 2000 gives 0 to 2500, and a jitter of -300 acts as none, giving exactly 5000.
    const Case cases[] = {
        {5000, 1000, 4000, 6000},
        {5000, 0, 5000, 5000},
        {500, 2000, 0, 2500},
        {5000, -300, 5000, 5000},
    };
    for (const Case& row : cases) {
        CustomerFactory factory;
        TestSpawnSite site(mScene.Level(), 9);
        CustomerEntry entry;
        entry.create = [](SpaFloor* floor) {
            return std::unique_ptr<Customer>(std::make_unique<CustomerTestDouble>(floor));
        };
        factory.AddEntry(entry, -1, false);
        factory.SetSpawnTimeRanges(row.base, row.jitter);
        // New ranges do not replace the starting 2000 ms; each of the 40 spawns then draws the
        // interval again.
        EXPECT_EQ(factory.GetCurrentInterval(), 2000u);
        for (int i = 0; i < 40; ++i) {
            ASSERT_NE(factory.SpawnNext(site), nullptr);
            EXPECT_GE(factory.GetCurrentInterval(), row.low) << row.base << " " << row.jitter;
            EXPECT_LE(factory.GetCurrentInterval(), row.high) << row.base << " " << row.jitter;
        }
    }
}

TEST_F(CustomerFactoryTest, TheLevelScriptsRegisterKindsAndRanges)
{
    BaseLevel& level = mScene.Level();
    // Running the script adds its registrations to the level's own factory.
    ASSERT_TRUE(Core::RunContentScript(mScene.Harness().Engine().WindowScript(),
                                       "scripts/levels/arrivals.lua"));
    const std::vector<CustomerEntry>& entries = level.GetCustomerFactory().GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    // OldMan was registered second but is listed first, because it is the first customer.
    EXPECT_STREQ(entries[0].name, "CustomerOldMan");
    EXPECT_EQ(entries[0].count, 1);
    EXPECT_STREQ(entries[1].name, "CustomerHippie");
    // The count 2.7 is read as 2, and remaining starts at the count.
    EXPECT_EQ(entries[1].count, 2);
    EXPECT_EQ(entries[1].remaining, 2);
    EXPECT_EQ(entries[2].typeId, &CustomerHollywoodTwins::TypeId);
    EXPECT_TRUE(level.GetCustomerFactory().IsFirstCustomerPending());
    // The starting 2000 ms interval is kept despite the script's ranges.
    EXPECT_EQ(level.GetCustomerFactory().GetCurrentInterval(), 2000u);
    // The spying node 4.5 is read as 4, and -1 is kept as it is.
    EXPECT_EQ(level.GetVisitorSpawner().GetSpyingNodeA(), 4);
    EXPECT_EQ(level.GetVisitorSpawner().GetSpyingNodeB(), -1);

    TestSpawnSite site(level, 1);
    // With the first customer pending, the first spawn is the old man.
    Customer* first = level.GetCustomerFactory().SpawnNext(site);
    EXPECT_NE(Core::KindCast<CustomerOldMan>(first), nullptr);
}

TEST_F(CustomerFactoryTest, TheRequestListKeepsItsNumbersLow16BitsInOrder)
{
    ASSERT_TRUE(Core::RunContentScript(mScene.Harness().Engine().WindowScript(),
                                       "scripts/levels/requests.lua"));
    lua_State* L = Core::WindowScript::GetState();
    ASSERT_NE(L, nullptr);
    lua_pushstring(L, "requestProps");
    // Uses the Lua 5.1 globals index to fetch requestProps onto the stack for TLuaTable.
    lua_gettable(L, LUA_GLOBALSINDEX);
    TLuaTable props(L);
    std::unique_ptr<TLuaTable> list = props.GetTable("customerStationsRequests");
    ASSERT_NE(list, nullptr);
    StationRequestBag bag;
    bag.Load(*list);
    // The string 'x' is dropped. 70000.5 becomes 70000 and keeps its low 16 bits, 70000 - 65536 =
    // 4464, and -1 becomes 65535.
    EXPECT_EQ(bag.GetValues(), (std::vector<uint16_t>{2, 4464, 65535, 3}));
    // One round holds all four values.
    EXPECT_EQ(bag.GetLeftInRound(), 4u);
}

} // namespace
} // namespace YOLT::Velmora
