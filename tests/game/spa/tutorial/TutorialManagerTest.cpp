// The tutorial's steps as the player meets them: which event opens which step, what
// closes it, what is lost while a step is open, the completion flags and the arrows;
// a view and level targets that record.

#include "game/spa/tutorial/TutorialManager.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"
#include "game/spa/tutorial/TutorialTargets.h"
#include "game/spa/tutorial/TutorialView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Velmora;
using YOLT::Core::Entity;

// Records every call the manager makes so tests can inspect what a step showed.
class RecordingTutorialView final : public TutorialView
{
public:
    void ShowStep(const TString& text) override
    {
        // The text is kept after HideStep, so tests can read the last step shown even once it has
        // closed.
        text_ = text.CStr();
        shown = true;
    }
    void HideStep() override { shown = false; }
    void ClosePopUp() override { closed = true; }
    void AddArrow(const TVec3& position) override { arrows.push_back(position); }
    void ClearArrows() override
    {
        arrows.clear();
        // The counter lets a test tell that a clear happened even when there were no arrows.
        ++clears;
    }

    std::string text_;
    bool shown = false;
    bool closed = false;
    std::vector<TVec3> arrows;
    int clears = 0;
};

std::unique_ptr<Entity> At(float x, float y)
{
    // Each entity stands at z 1, but the tests compare only x and y.
    auto entity = std::make_unique<Entity>(TSprite::Create());
    entity->SetPosition(TVec3(x, y, 1.0f));
    return entity;
}

// Two free changing rooms (in), a busy one, and the treatment bin.
class LevelTargets final : public TutorialTargets
{
public:
    std::vector<Entity*> GetAvailableStations(StationKind kind) override
    {
        // Only changing rooms (in) have free stations, so a step about another kind gets no arrow.
        if (kind != StationKind::ChangingRoomIn)
            return {};
        return {freeRoom1.get(), freeRoom2.get()};
    }
    Entity* GetFirstBusyStation(StationKind kind) override
    {
        return kind == StationKind::ChangingRoomIn ? busyRoom.get() : nullptr;
    }
    Entity* GetTreatmentBin() override { return bin.get(); }

    std::unique_ptr<Entity> freeRoom1 = At(100, 100);
    std::unique_ptr<Entity> freeRoom2 = At(200, 100);
    std::unique_ptr<Entity> busyRoom = At(300, 100);
    std::unique_ptr<Entity> bin = At(400, 500);
};

// A manager on the recording view and targets, with a customer raising the events.
struct Scene
{
    Scene()
    {
        // The manager takes ownership of the view, and mView stays usable only while mManager
        // lives. mTargets is declared before mManager, so it is destroyed after the manager that
        // points at it.
        auto view = std::make_unique<RecordingTutorialView>();
        mView = view.get();
        mManager = std::make_unique<TutorialManager>(std::move(view), &mTargets);
    }

    // Raises each event (from the customer).
    void Raise(const std::vector<int32_t>& events)
    {
        for (int32_t event : events)
            mManager->OnEvent(static_cast<TutorialEvent>(event), mCustomer.get());
    }

    LevelTargets mTargets;
    std::unique_ptr<Entity> mCustomer = At(50, 60);
    RecordingTutorialView* mView = nullptr;
    std::unique_ptr<TutorialManager> mManager;
};

class TutorialManagerTest : public ::testing::Test, public Scene
{
};

TEST_F(TutorialManagerTest, EventsOpenAndCloseTheStepsOfTheTable)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> events;
        int openStep;
        const char* text; // of the last step shown ("" none)
    };
    // Event lists are raised in order. text is "" when no step was ever shown.
    const Case cases[] = {
        {"a customer wants the changing room", {0}, 1, "reminder_tutorial_1"},
        {"dragging her closes it", {0, 1}, 0, "reminder_tutorial_1"},
        {"a trigger while a step is open is lost", {0, 2, 1}, 0, "reminder_tutorial_1"},
        {"the lost trigger opens its step when it comes again",
         {0, 2, 1, 2},
         2,
         "reminder_tutorial_2"},
        {"its own dismiss closes a step, others do not", {2, 1, 6}, 2, "reminder_tutorial_2"},
        {"a dropped customer closes any step", {5, 34}, 0, "reminder_tutorial_4"},
        {"the register paid after the changing room's set-up opens nothing", {32, 25}, 0, ""},
        {"the register paid before it opens step 16", {25}, 16, "reminder_tutorial_16"},
        {"an event no step uses opens nothing", {99, 26, 3}, 0, ""},
        {"the Mixer's last step", {41}, 23, "reminder_mixer_7"},
        {"a step shows again when its trigger recurs", {9, 10, 9}, 6, "reminder_tutorial_6"},
    };
    for (const Case& test : cases) {
        // A fresh Scene per case keeps one case's open step out of the next.
        Scene fresh;
        fresh.Raise(test.events);
        EXPECT_EQ(fresh.mManager->GetOpenStep(), test.openStep) << test.name;
        EXPECT_EQ(fresh.mView->shown, test.openStep != 0) << test.name;
        EXPECT_EQ(fresh.mView->text_, test.text) << test.name;
    }
}

TEST_F(TutorialManagerTest, SharedDismissEventsCloseEachOfTheirSteps)
{
    struct Case
    {
        int32_t dismiss;
        std::vector<int32_t> triggers;
    };
    const Case cases[] = {
        {1, {0, 4, 11, 22, 27}},
        {19, {18, 20, 21}},
        {40, {39, 41}},
    };
    // The same manager is reused. Because each dismissal returns the open step to 0, the next
    // trigger can open its step.
    for (const Case& test : cases) {
        for (int32_t trigger : test.triggers) {
            mManager->OnEvent(static_cast<TutorialEvent>(trigger), mCustomer.get());
            EXPECT_NE(mManager->GetOpenStep(), 0) << trigger;
            mManager->OnEvent(static_cast<TutorialEvent>(test.dismiss), mCustomer.get());
            EXPECT_EQ(mManager->GetOpenStep(), 0) << trigger << " closed by " << test.dismiss;
            EXPECT_FALSE(mView->shown);
            EXPECT_TRUE(mView->arrows.empty());
        }
    }
}

TEST_F(TutorialManagerTest, TheCompletionFlagsAndTheResetTable)
{
    // Event 33 sets the customer-gone flag without opening a step.
    Raise({33});
    EXPECT_TRUE(mManager->IsCustomerGone());
    EXPECT_FALSE(mManager->IsChangingRoomReady());
    EXPECT_EQ(mManager->GetOpenStep(), 0) << "33 opens no step";

    Raise({0});
    // Reset(true) closes the pop-up and empties the step table. After that, no event opens a step.
    mManager->Reset(true);
    EXPECT_EQ(mManager->GetOpenStep(), 0);
    EXPECT_TRUE(mView->closed);
    EXPECT_EQ(mManager->GetStepCount(), 0u);
    for (int32_t event = 0; event < 42; ++event) {
        // Events 32, 33 and 34 are left out of the loop so that the changing-room flag is first
        // set afterwards, which shows it still works after Reset.
        if (event != 32 && event != 33 && event != 34)
            mManager->OnEvent(static_cast<TutorialEvent>(event), mCustomer.get());
    }
    EXPECT_EQ(mManager->GetOpenStep(), 0) << "after a reset no step opens";
    EXPECT_TRUE(mView->arrows.empty());
    Raise({32});
    EXPECT_TRUE(mManager->IsChangingRoomReady());
}

TEST_F(TutorialManagerTest, ArrowsPointAtWhatTheStepIsAbout)
{
    struct Case
    {
        const char* name;
        int32_t event;
        std::vector<TVec3> arrows;
    };
    // The Mixer steps point at fixed coordinates and ignore the targets.
    const Case cases[] = {
        {"the customer who wants a station", 0, {TVec3(50, 60, 0)}},
        {"the customer at the register", 30, {TVec3(50, 60, 0)}},
        {"every free changing room while she is dragged",
         2,
         {TVec3(100, 100, 0), TVec3(200, 100, 0)}},
        {"no free massage table: no arrow", 5, {}},
        {"the treatment bin", 16, {TVec3(400, 500, 0)}},
        {"the changing room that waits for its set-up", 25, {TVec3(300, 100, 0)}},
        {"the Mixer's first step", 35, {TVec3(220, 580, 1)}},
        {"the Mixer's second step",
         37,
         {TVec3(576, 580, 1), TVec3(476, 580, 1), TVec3(676, 580, 1)}},
        {"a step without arrows", 9, {}},
    };
    for (const Case& test : cases) {
        Scene fresh;
        fresh.Raise({test.event});
        ASSERT_EQ(fresh.mView->arrows.size(), test.arrows.size()) << test.name;
        for (size_t i = 0; i < test.arrows.size(); ++i) {
            // Only x and y are compared, because entities stand at z 1 while most expected arrows
            // have z 0.
            EXPECT_FLOAT_EQ(fresh.mView->arrows[i].x, test.arrows[i].x) << test.name;
            EXPECT_FLOAT_EQ(fresh.mView->arrows[i].y, test.arrows[i].y) << test.name;
        }
    }
}

TEST_F(TutorialManagerTest, AnEventNoStepUsesClearsTheArrows)
{
    Raise({35, 36});
    const int clears = mView->clears;
    // An event no step uses clears the arrows once and hides the step.
    Raise({99});
    EXPECT_EQ(mView->clears, clears + 1);
    EXPECT_FALSE(mView->shown);
    Raise({35});
    EXPECT_EQ(mView->arrows.size(), 1u);
    // Event 34 also clears the arrow left by 35.
    Raise({34});
    EXPECT_TRUE(mView->arrows.empty());
    EXPECT_FALSE(mView->shown);
}

} // namespace
