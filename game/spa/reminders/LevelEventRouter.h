#pragma once

// Hands the tutorial and reminder events that stations, customers and the spa's other
// pieces (a treatment jar) raise to the level's managers. The level installs one as the stations'
// and the customers' event listener while it lives (Install, Uninstall; Uninstall leaves a listener
// someone else installed since). Main thread only.

#include "game/spa/customers/CustomerEvents.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/StationEvents.h"

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class ReminderManager;
class TutorialManager;

class LevelEventRouter final : public StationEventListener, public CustomerEventListener
{
public:
    // reminders must outlive the router.
    explicit LevelEventRouter(ReminderManager& reminders) : mReminders(reminders) {}
    ~LevelEventRouter() override { Uninstall(); }
    LevelEventRouter(const LevelEventRouter&) = delete;
    LevelEventRouter& operator=(const LevelEventRouter&) = delete;

    // The tutorial events go to tutorial (null: none; it must outlive its setting).
    void SetTutorial(TutorialManager* tutorial) { mTutorial = tutorial; }

    void Install();
    void Uninstall();

    void OnTutorialEvent(TutorialEvent event, Station& station) override;
    void OnReminderEvent(ReminderEvent event, Station& station) override;
    void OnTutorialEvent(TutorialEvent event, Customer& customer) override;
    void OnReminderEvent(ReminderEvent event, Customer& customer) override;
    void OnPieceTutorialEvent(TutorialEvent event, Core::Entity& piece) override;
    void OnPieceReminderEvent(ReminderEvent event, Core::Entity& piece) override;

private:
    void Reminder(ReminderEvent event, Core::Entity& entity);
    void Tutorial(TutorialEvent event, Core::Entity& entity);

    ReminderManager& mReminders;
    TutorialManager* mTutorial = nullptr;
};

} // namespace YOLT::Velmora
