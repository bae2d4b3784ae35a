// A registration keeps its task in the running engine's restore list exactly while it
// lives.

#include "game/core/graphics/RefreshTaskRegistration.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/TTask.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using YOLT::Core::RefreshTaskRegistration;

using RefreshTaskRegistrationTest = EngineStateTest;

// Counts its runs and tells when it is deleted; finishes after `lifetime` runs.
class TWatchedTask final : public TTask
{
public:
    // The counters are held by reference, so they must outlive the task. The default lifetime of
    // 1000 keeps the task listed through every run these tests make.
    TWatchedTask(int& runs, bool& deleted, int lifetime = 1000)
        : mRuns(runs), mDeleted(deleted), mLifetime(lifetime)
    {
    }
    ~TWatchedTask() override { mDeleted = true; }
    // Returning false asks the list to delete the task. With lifetime 1, the first run gives ++0 =
    // 1, which is not below 1, so the task finishes at once.
    bool DoTask() override { return ++mRuns < mLifetime; }

private:
    int& mRuns;
    bool& mDeleted;
    int mLifetime;
};

TEST_F(RefreshTaskRegistrationTest, TheTaskRunsAtRestoresAndGoesWithTheRegistration)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    int runs = 0;
    bool deleted = false;
    auto registration =
        std::make_unique<RefreshTaskRegistration>(std::make_unique<TWatchedTask>(runs, deleted));
    EXPECT_TRUE(registration->IsListed());
    engine.Platform().RunRefreshTasks();
    EXPECT_EQ(runs, 1);

    // Destroying the registration takes the task out of the list and deletes it, so the next
    // restore runs nothing.
    registration.reset();
    EXPECT_TRUE(deleted) << "deleted with its registration, not left in the list";
    engine.Platform().RunRefreshTasks();
    EXPECT_EQ(runs, 1);
}

TEST_F(RefreshTaskRegistrationTest, ATaskTheListLetGoIsNotTouchedAgain)
{
    int runs = 0;
    bool deleted = false;
    std::unique_ptr<RefreshTaskRegistration> registration;
    {
        TEngineFixture engine;
        ASSERT_TRUE(engine.Start());
        registration = std::make_unique<RefreshTaskRegistration>(
            std::make_unique<TWatchedTask>(runs, deleted, 1));
        engine.Platform().RunRefreshTasks(); // the task finishes: the list deletes it
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(registration->IsListed());

        bool secondDeleted = false;
        auto second = std::make_unique<RefreshTaskRegistration>(
            std::make_unique<TWatchedTask>(runs, secondDeleted));
        // Moving in the second registration destroys the first, whose task the list has already
        // deleted; the first must not delete it again.
        registration = std::move(second);
        engine.Stop(); // the platform ends and deletes its list
        EXPECT_TRUE(secondDeleted);
        EXPECT_FALSE(registration->IsListed());
        ASSERT_TRUE(engine.Start()); // a new platform with its own list
    }
    // The registration outlives the engines it saw; resetting it here must touch neither the
    // stopped list nor the new one.
    registration.reset();
}

TEST_F(RefreshTaskRegistrationTest, WithoutAnEngineTheRegistrationKeepsTheTask)
{
    int runs = 0;
    bool deleted = false;
    auto registration =
        std::make_unique<RefreshTaskRegistration>(std::make_unique<TWatchedTask>(runs, deleted));
    // With no running engine there is no list to join, so the registration itself owns the task
    // and deletes it when reset.
    EXPECT_FALSE(registration->IsListed());
    EXPECT_FALSE(deleted);
    registration.reset();
    EXPECT_TRUE(deleted);
}

} // namespace
