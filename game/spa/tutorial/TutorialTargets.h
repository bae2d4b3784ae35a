#pragma once

// What the tutorial's arrows may point at besides the object that raised the event:
// the level's stations and its treatment bin (LevelTutorialTargets), a minigame's own
// pieces (GetPlaces), or fixtures in tests. Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/spa/rules/StationKinds.h"
#include "game/spa/rules/TutorialEvent.h"

#include <vector>

namespace YOLT::Core {
class Entity;
}

namespace YOLT::Velmora {

class TutorialTargets
{
public:
    virtual ~TutorialTargets() = default;
    // The stations of kind that are available, in the level's order.
    virtual std::vector<Core::Entity*> GetAvailableStations(StationKind kind) = 0;
    // The first station of kind that is not available, or null.
    virtual Core::Entity* GetFirstBusyStation(StationKind kind) = 0;
    // The level's treatment bin, or null.
    virtual Core::Entity* GetTreatmentBin() = 0;
    // The points of the activity's screen the step of event points at (a minigame's
    // pieces, where they stand now); empty when it has none of its own, so that the
    // manager's fixed places serve.
    virtual std::vector<TVec3> GetPlaces(TutorialEvent) { return {}; }
};

} // namespace YOLT::Velmora
