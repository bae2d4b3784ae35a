#include "engine/foundation/core/TWorkAccount.h"

#include "engine/platform/TStopRequest.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <vector>

namespace {

constexpr TWorkRate kRate{4, 100};

// One step of a piece of work: what it charges, and what the account answers.
struct TStep
{
    enum class TKind
    {
        kCharge,
        kChargeUpTo,
        kRefund,
    };
    TKind kind;
    size_t units;
    size_t answer; // Charge: 1 paid, 0 refused; ChargeUpTo: what it paid; Refund: unused
};

// Runs steps on an account of 10 input bytes at kRate (a limit of 140 units).
struct TCase
{
    const char* name;
    std::vector<TStep> steps;
    size_t spent;
    bool closed;
};

using K = TStep::TKind;

TEST(TWorkAccount, PaysUpToItsLimitAndRefusesForGoodFromTheFirstRefusal)
{
    const TCase cases[] = {
        {"within the limit", {{K::kCharge, 100, 1}, {K::kCharge, 40, 1}}, 140, false},
        {"one unit past it", {{K::kCharge, 100, 1}, {K::kCharge, 41, 0}}, 100, true},
        {"a refusal ends the work, even of a step it could pay",
         {{K::kCharge, 141, 0}, {K::kCharge, 1, 0}},
         0,
         true},
        {"a step that can do part gets what is left, and closes the account",
         {{K::kCharge, 100, 1}, {K::kChargeUpTo, 64, 40}, {K::kCharge, 0, 0}},
         140,
         true},
        {"a step paid in full leaves the account open",
         {{K::kChargeUpTo, 64, 64}, {K::kChargeUpTo, 76, 76}},
         140,
         false},
        {"what a step did not use comes back",
         {{K::kChargeUpTo, 64, 64}, {K::kRefund, 60, 0}, {K::kCharge, 136, 1}},
         140,
         false},
        {"a refund never reopens a closed account",
         {{K::kChargeUpTo, 200, 140}, {K::kRefund, 100, 0}, {K::kCharge, 1, 0}},
         40,
         true},
        {"a refund gives back at most what was paid",
         {{K::kCharge, 10, 1}, {K::kRefund, 50, 0}, {K::kCharge, 140, 1}},
         140,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TWorkAccount account(10, kRate);
        EXPECT_EQ(account.Limit(), 140u);
        for (const TStep& step : c.steps) {
            switch (step.kind) {
            case K::kCharge:
                EXPECT_EQ(account.Charge(step.units), step.answer == 1) << step.units;
                break;
            case K::kChargeUpTo:
                EXPECT_EQ(account.ChargeUpTo(step.units), step.answer) << step.units;
                break;
            case K::kRefund:
                account.Refund(step.units);
                break;
            }
        }
        EXPECT_EQ(account.Spent(), c.spent);
        EXPECT_EQ(account.IsClosed(), c.closed);
        EXPECT_FALSE(account.IsStopped());
    }
}

TEST(TWorkAccount, ItsLimitComesFromTheInputsSize)
{
    EXPECT_EQ(TWorkAccount(0, kRate).Limit(), 100u);
    EXPECT_EQ(TWorkAccount(1000, kRate).Limit(), 4100u);
    EXPECT_EQ(kRate.LimitFor(SIZE_MAX / 2), SIZE_MAX) << "a limit too large to hold saturates";
    EXPECT_EQ((TWorkRate{0, 7}.LimitFor(SIZE_MAX)), 7u);
    EXPECT_TRUE(TWorkAccount(0, kRate).IsBounded());
}

// An account without a bound pays for everything, counts nothing and hears no stop.
TEST(TWorkAccount, WithoutABoundEverythingIsPaid)
{
    TWorkAccount account;
    EXPECT_FALSE(account.IsBounded());
    EXPECT_TRUE(account.Charge(SIZE_MAX));
    EXPECT_TRUE(account.Charge(SIZE_MAX));
    EXPECT_EQ(account.ChargeUpTo(SIZE_MAX), SIZE_MAX);
    account.Refund(5);
    EXPECT_EQ(account.Spent(), 0u);
    EXPECT_FALSE(account.IsClosed());
}

using TWorkAccountStopTest = EngineStateTest;

// A stop asked for (SIGTERM, SIGINT) closes a bounded account at its first look: before
// its first unit, then once every kStopLookEvery units; work paid for before asks
// IsStopAsked. An account without a bound goes on.
TEST_F(TWorkAccountStopTest, AStopClosesTheAccountAtItsNextLook)
{
    const size_t big = size_t(1) << 30;
    TStopRequest::Install();
    {
        TWorkAccount before(big, kRate);
        ASSERT_EQ(std::raise(SIGTERM), 0); // handled at once: the request stands
        EXPECT_FALSE(before.Charge(1)) << "the first charge looks";
        EXPECT_TRUE(before.IsStopped());
        EXPECT_TRUE(before.IsClosed());
        EXPECT_EQ(before.Spent(), 0u);
    }
    TStopRequest::Forget();
    TWorkAccount during(big, kRate);
    EXPECT_TRUE(during.Charge(1));
    ASSERT_EQ(std::raise(SIGINT), 0);
    size_t paid = 1;
    while (during.Charge(1024))
        paid += 1024;
    EXPECT_LE(paid, TWorkAccount::kStopLookEvery + 1024) << "heard within one look's units";
    EXPECT_TRUE(during.IsStopped());
    EXPECT_EQ(during.ChargeUpTo(8), 0u);

    TWorkAccount asked(big, kRate);
    EXPECT_TRUE(asked.IsStopAsked());
    EXPECT_TRUE(asked.IsClosed());
    TWorkAccount unbounded;
    EXPECT_FALSE(unbounded.IsStopAsked());
    EXPECT_TRUE(unbounded.Charge(1));
    TStopRequest::Forget();
}

} // namespace
