#include "game/spa/reminders/LevelEventRouter.h"

#include "game/spa/customers/Customer.h"
#include "game/spa/reminders/ReminderManager.h"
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
    if (GetStationEventListener() == this)
        SetStationEventListener(nullptr);
    if (GetCustomerEventListener() == this)
        SetCustomerEventListener(nullptr);
}

void LevelEventRouter::OnTutorialEvent(int32_t event, Station& station)
{
    Tutorial(event, station);
}

void LevelEventRouter::OnReminderEvent(int32_t event, Station& station)
{
    Reminder(event, station);
}

void LevelEventRouter::OnTutorialEvent(int32_t event, Customer& customer)
{
    Tutorial(event, customer);
}

void LevelEventRouter::OnReminderEvent(int32_t event, Customer& customer)
{
    Reminder(event, customer);
}

void LevelEventRouter::OnPieceTutorialEvent(int32_t event, Core::Entity& piece)
{
    Tutorial(event, piece);
}

void LevelEventRouter::OnPieceReminderEvent(int32_t event, Core::Entity& piece)
{
    Reminder(event, piece);
}

void LevelEventRouter::Reminder(int32_t event, Core::Entity& entity)
{
    mReminders.OnEvent(event, &entity);
}

void LevelEventRouter::Tutorial(int32_t event, Core::Entity& entity)
{
    if (mTutorial != nullptr)
        mTutorial->OnEvent(event, &entity);
}

} // namespace YOLT::Velmora
