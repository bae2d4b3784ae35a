/*
 * Passes each listener call to one of two helpers. Reminder events always reach the reminder
 * manager; tutorial events reach the tutorial manager only while one is set. Stations, customers
 * and other pieces all arrive as Core::Entity, so the managers see every raiser the same way.
 */
#include "game/spa/reminders/LevelEventRouter.h"

#include "game/spa/customers/Customer.h"
#include "game/spa/reminders/ReminderManager.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/Station.h"
#include "game/spa/tutorial/TutorialManager.h"

namespace YOLT::Velmora {

void LevelEventRouter::Install()
{
    SetStationEventListener(this);
    SetCustomerEventListener(this);
}

void LevelEventRouter::Uninstall()
{
    // Each slot is cleared only while it still holds this router, so a listener installed later
    // survives both this Uninstall and the destructor that calls it.
    if (GetStationEventListener() == this)
        SetStationEventListener(nullptr);
    if (GetCustomerEventListener() == this)
        SetCustomerEventListener(nullptr);
}

void LevelEventRouter::OnTutorialEvent(TutorialEvent event, Station& station)
{
    Tutorial(event, station);
}

void LevelEventRouter::OnReminderEvent(ReminderEvent event, Station& station)
{
    Reminder(event, station);
}

void LevelEventRouter::OnTutorialEvent(TutorialEvent event, Customer& customer)
{
    Tutorial(event, customer);
}

void LevelEventRouter::OnReminderEvent(ReminderEvent event, Customer& customer)
{
    Reminder(event, customer);
}

void LevelEventRouter::OnPieceTutorialEvent(TutorialEvent event, Core::Entity& piece)
{
    Tutorial(event, piece);
}

void LevelEventRouter::OnPieceReminderEvent(ReminderEvent event, Core::Entity& piece)
{
    Reminder(event, piece);
}

void LevelEventRouter::Reminder(ReminderEvent event, Core::Entity& entity)
{
    mReminders.OnEvent(event, &entity);
}

void LevelEventRouter::Tutorial(TutorialEvent event, Core::Entity& entity)
{
    // With no tutorial set, tutorial events are dropped without a trace.
    if (mTutorial != nullptr)
        mTutorial->OnEvent(event, &entity);
}

} // namespace YOLT::Velmora
