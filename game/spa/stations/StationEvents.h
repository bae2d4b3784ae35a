#pragma once

// The tutorial and reminder events the stations raise. The tutorial runs while the
// day the piece works in says so (SpaFloor::IsTutorialRunning); tutorial events are raised only
// then and reminder events only when it does not run. They go to the listener installed
// (the level's tutorial and reminder managers); none: they are dropped. Main thread only.

#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"

#include <cstdint>

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class Station;

class StationEventListener
{
public:
    virtual ~StationEventListener() = default;
    virtual void OnTutorialEvent(TutorialEvent event, Station& station) = 0;
    virtual void OnReminderEvent(ReminderEvent event, Station& station) = 0;
    // The events of the spa's other pieces (a treatment jar); dropped unless overridden.
    virtual void OnPieceTutorialEvent(TutorialEvent /*event*/, Core::Entity& /*piece*/) {}
    virtual void OnPieceReminderEvent(ReminderEvent /*event*/, Core::Entity& /*piece*/) {}
};

// listener (null: none) must outlive its installation.
void SetStationEventListener(StationEventListener* listener);
// The listener installed, or null.
StationEventListener* GetStationEventListener();
// Whether the day piece works in runs its tutorial (false outside a spa day).
bool IsTutorialRunning(const Core::Entity& piece);
void RaiseTutorialEvent(TutorialEvent event, Station& station);
void RaiseReminderEvent(ReminderEvent event, Station& station);
// The same for a piece of the spa that is no station.
void RaiseTutorialEvent(TutorialEvent event, Core::Entity& piece);
void RaiseReminderEvent(ReminderEvent event, Core::Entity& piece);

} // namespace YOLT::Velmora
