#include "game/spa/stations/StationEvents.h"

#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"

namespace YOLT::Velmora {
namespace {

StationEventListener*& Listener()
{
    static StationEventListener* listener = nullptr;
    return listener;
}

} // namespace

void SetStationEventListener(StationEventListener* listener)
{
    Listener() = listener;
}

StationEventListener* GetStationEventListener()
{
    return Listener();
}

bool IsTutorialRunning()
{
    const BaseLevel* level = BaseLevel::GetCurrent();
    return level != nullptr && level->IsTutorialRunning();
}

void RaiseTutorialEvent(TutorialEvent event, Station& station)
{
    if (IsTutorialRunning() && Listener() != nullptr)
        Listener()->OnTutorialEvent(event, station);
}

void RaiseReminderEvent(ReminderEvent event, Station& station)
{
    if (!IsTutorialRunning() && Listener() != nullptr)
        Listener()->OnReminderEvent(event, station);
}

void RaiseTutorialEvent(TutorialEvent event, Core::Entity& piece)
{
    if (IsTutorialRunning() && Listener() != nullptr)
        Listener()->OnPieceTutorialEvent(event, piece);
}

void RaiseReminderEvent(ReminderEvent event, Core::Entity& piece)
{
    if (!IsTutorialRunning() && Listener() != nullptr)
        Listener()->OnPieceReminderEvent(event, piece);
}

} // namespace YOLT::Velmora
