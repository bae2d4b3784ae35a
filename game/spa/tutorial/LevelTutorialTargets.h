#pragma once

// The tutorial's targets in the current spa level: its stations and its treatment bin
// (none when the current activity is no spa level). Main thread only.

#include "game/spa/tutorial/TutorialTargets.h"

namespace YOLT::Velmora {

class LevelTutorialTargets final : public TutorialTargets
{
public:
    std::vector<Core::Entity*> GetAvailableStations(StationKind kind) override;
    Core::Entity* GetFirstBusyStation(StationKind kind) override;
    Core::Entity* GetTreatmentBin() override;
};

} // namespace YOLT::Velmora
