#pragma once

// The tutorial's targets in the current spa level: its stations (none when the current
// activity is no spa level). Main thread only.

#include "game/spa/tutorial/TutorialTargets.h"

namespace YOLT::Velmora {

class LevelTutorialTargets final : public TutorialTargets
{
public:
    std::vector<Core::Entity*> GetAvailableStations(StationKind kind) override;
    Core::Entity* GetFirstBusyStation(StationKind kind) override;
    // TODO: the level's treatment bin once the level keeps one; null until then.
    Core::Entity* GetTreatmentBin() override { return nullptr; }
};

} // namespace YOLT::Velmora
