#pragma once

// The tutorial's targets on a spa day's floor: its stations and its treatment bin. The
// floor must outlive the targets. Main thread only.

#include "game/spa/tutorial/TutorialTargets.h"

namespace YOLT::Velmora {
class SpaFloor;
}

namespace YOLT::Velmora {

class LevelTutorialTargets final : public TutorialTargets
{
public:
    explicit LevelTutorialTargets(const SpaFloor& floor) : mFloor(floor) {}
    std::vector<Core::Entity*> GetAvailableStations(StationKind kind) override;
    Core::Entity* GetFirstBusyStation(StationKind kind) override;
    Core::Entity* GetTreatmentBin() override;

private:
    const SpaFloor& mFloor;
};

} // namespace YOLT::Velmora
