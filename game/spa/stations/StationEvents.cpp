/*
 * Keeps one process-wide listener and forwards station and piece events to it, filtered by whether
 * the piece's day runs its tutorial. SetStationEventListener replaces the listener outright, and
 * each raise reads it again, so events raised while none is installed are lost rather than queued.
 */
#include "game/spa/stations/StationEvents.h"

#include "game/spa/floor/SpaFloor.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"

namespace YOLT::Velmora {
namespace {

// A function-local static returned by reference, so the setter, the getter and every raiser share
// one slot.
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

bool IsTutorialRunning(const Core::Entity& piece)
{
    const SpaFloor* floor = SpaFloor::Of(piece);
    return floor != nullptr && floor->IsTutorialRunning();
}

void RaiseTutorialEvent(TutorialEvent event, Station& station)
{
    if (IsTutorialRunning(station) && Listener() != nullptr)
        Listener()->OnTutorialEvent(event, station);
}

void RaiseReminderEvent(ReminderEvent event, Station& station)
{
    // Outside a spa day IsTutorialRunning is false, so reminder events still reach the listener
    // there.
    if (!IsTutorialRunning(station) && Listener() != nullptr)
        Listener()->OnReminderEvent(event, station);
}

void RaiseTutorialEvent(TutorialEvent event, Core::Entity& piece)
{
    if (IsTutorialRunning(piece) && Listener() != nullptr)
        Listener()->OnPieceTutorialEvent(event, piece);
}

void RaiseReminderEvent(ReminderEvent event, Core::Entity& piece)
{
    if (!IsTutorialRunning(piece) && Listener() != nullptr)
        Listener()->OnPieceReminderEvent(event, piece);
}

} // namespace YOLT::Velmora
