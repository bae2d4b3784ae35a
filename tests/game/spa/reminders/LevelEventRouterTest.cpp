// The level's event router hands what the spa's pieces that are no station or customer
// (a treatment jar) raise to the level's managers, as it does the stations' and the
// customers': the tutorial's events to the tutorial while one is set, the reminders'
// events to the reminders; views that record.

#include "game/spa/reminders/LevelEventRouter.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/reminders/ReminderView.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/tutorial/TutorialManager.h"
#include "game/spa/tutorial/TutorialView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace YOLT::Velmora;
using YOLT::Core::Entity;

class RecordingReminders final : public ReminderView
{
public:
    bool IsReminderOpen() const override { return false; }
    void ShowReminder(const TString& text) override { shown.emplace_back(text.CStr()); }

    std::vector<std::string> shown;
};

class QuietTutorial final : public TutorialView
{
public:
    void ShowStep(const TString&) override {}
    void HideStep() override {}
    void ClosePopUp() override {}
    void AddArrow(const TVec3&) override {}
    void ClearArrows() override {}
};

// The tutorial's and the reminders' events of a treatment jar.
constexpr TutorialEvent kJarWanted = TutorialEvent::PickTreatment;   // the step opens
constexpr TutorialEvent kJarPicked = TutorialEvent::TreatmentPicked; // and closes
constexpr ReminderEvent kJarUsedUp = ReminderEvent::TreatmentUsedUp; // counted, shown at once
constexpr int kPickTheJarStep = 10;

TEST(LevelEventRouter, AJarsTutorialEventReachesTheTutorial)
{
    auto reminderView = std::make_unique<RecordingReminders>();
    RecordingReminders& reminders = *reminderView;
    ReminderManager reminderManager(std::move(reminderView), nullptr);
    TutorialManager tutorial(std::make_unique<QuietTutorial>(), nullptr);
    LevelEventRouter router(reminderManager);
    Entity jar(TSprite::Create());

    tutorial.OnEvent(kJarWanted, nullptr);
    ASSERT_EQ(tutorial.GetOpenStep(), kPickTheJarStep);
    router.OnPieceTutorialEvent(kJarPicked, jar);
    EXPECT_EQ(tutorial.GetOpenStep(), kPickTheJarStep) << "no tutorial set: dropped";
    router.SetTutorial(&tutorial);
    router.OnPieceTutorialEvent(kJarPicked, jar);
    EXPECT_EQ(tutorial.GetOpenStep(), 0) << "the picked jar closes the step";
    EXPECT_TRUE(reminders.shown.empty());
}

TEST(LevelEventRouter, AJarsReminderEventReachesTheRemindersOnceInstalled)
{
    auto reminderView = std::make_unique<RecordingReminders>();
    RecordingReminders& reminders = *reminderView;
    ReminderManager reminderManager(std::move(reminderView), nullptr);
    ASSERT_NE(reminderManager.FindRecord(kJarUsedUp), nullptr);
    Entity jar(TSprite::Create());
    {
        LevelEventRouter router(reminderManager);
        // Raised as the jar raises it (no level runs a tutorial here).
        RaiseReminderEvent(kJarUsedUp, jar);
        EXPECT_TRUE(reminders.shown.empty()) << "not installed: dropped";
        router.Install();
        RaiseReminderEvent(kJarUsedUp, jar);
        EXPECT_EQ(reminders.shown.size(), 1u);
    }
    EXPECT_EQ(GetStationEventListener(), nullptr) << "the router leaves with its level";
    RaiseReminderEvent(kJarUsedUp, jar);
    EXPECT_EQ(reminders.shown.size(), 1u);
}

} // namespace
