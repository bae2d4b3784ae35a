/*
 * Tests CustomerProgressWatch, which counts consecutive observations whose snapshot has not
 * changed and reports a stall from Observe. A table test feeds the same snapshot kStallUpdates
 * times, then one changed or unchanged snapshot, and checks both the report and the counter reset.
 * A level test checks that a customer's watch advances with each update and that the stall is
 * written to the engine log.
 */
#include "game/spa/customers/CustomerProgressWatch.h"

#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

namespace YOLT::Velmora {
namespace {

using Snapshot = CustomerProgressWatch::Snapshot;

// One row for each field a snapshot carries; movesOn says whether a change in that one field
// counts as progress.
struct StallCase
{
    const char* what;
    Snapshot change; // what the update after the stall observes
    bool movesOn;
};

const int kState = 0;
// The snapshot repeated up to the bound; every row below differs from it in a single field, except
// the first.
const Snapshot kStill{&kState, TVec3(100.0f, 200.0f, 0.0f), 3, 500.0f};

const StallCase kChanges[] = {
    {"standing still", kStill, false},
    {"another state", {nullptr, kStill.position, 3, 500.0f}, true},
    {"a step", {&kState, TVec3(100.5f, 200.0f, 0.0f), 3, 500.0f}, true},
    {"a heart", {&kState, kStill.position, 2, 500.0f}, true},
    {"patience", {&kState, kStill.position, 3, 499.0f}, true},
};

TEST(CustomerProgressWatchTest, AStallIsReportedOnlyWhenNothingChangesForTheWholeBound)
{
    for (const StallCase& row : kChanges) {
        SCOPED_TRACE(row.what);
        CustomerProgressWatch watch;
        int reports = 0;
        // After kStallUpdates identical observations nothing has been reported and the counter
        // reads kStallUpdates - 1, so the next observation decides.
        for (int i = 0; i < CustomerProgressWatch::kStallUpdates; ++i)
            reports += watch.Observe(kStill, "Customer", &watch, "waiting") ? 1 : 0;
        EXPECT_EQ(reports, 0);
        EXPECT_EQ(watch.GetStalledUpdates(), CustomerProgressWatch::kStallUpdates - 1);
        EXPECT_EQ(watch.Observe(row.change, "Customer", &watch, "waiting"), !row.movesOn);
        // Whether it reported a stall or saw progress, the counter starts again from zero.
        EXPECT_EQ(watch.GetStalledUpdates(), 0);
    }
}

using CustomerProgressOnTheLevel = EngineStateTest;

TEST_F(CustomerProgressOnTheLevel, EveryUpdateOfACustomerIsWatchedAndAStallIsLogged)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the watch runs in debug builds";
#endif
    CustomerScene scene;
    ASSERT_TRUE(scene.Start());
    Customer& customer = scene.AddCustomer(); // begun by nobody: she never moves on
    // Nobody begins this customer's visit, so her snapshot stays the same on every update.
    scene.Harness().RunUpdates(CustomerProgressWatch::kStallUpdates);
    EXPECT_EQ(customer.GetProgressWatch().GetStalledUpdates(),
              CustomerProgressWatch::kStallUpdates - 1);
    // One more update completes the bound, so the stall is logged and the counter restarts.
    scene.Harness().RunUpdates(1);
    EXPECT_EQ(customer.GetProgressWatch().GetStalledUpdates(), 0);
    EXPECT_NE(scene.Harness().Engine().Log().find("has not moved on in none at"),
              std::string::npos);
}

} // namespace
} // namespace YOLT::Velmora
