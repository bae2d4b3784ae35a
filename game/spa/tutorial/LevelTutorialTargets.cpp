#include "game/spa/tutorial/LevelTutorialTargets.h"

#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "game/spa/treatments/TreatmentBin.h"

namespace YOLT::Velmora {

std::vector<Core::Entity*> LevelTutorialTargets::GetAvailableStations(StationKind kind)
{
    std::vector<Core::Entity*> stations;
    const BaseLevel* level = BaseLevel::GetCurrent();
    if (level == nullptr)
        return stations;
    for (Station* station : level->GetStations()) {
        if (station->GetStationType() == ToNumber(kind) && station->IsAvailable())
            stations.push_back(station);
    }
    return stations;
}

Core::Entity* LevelTutorialTargets::GetFirstBusyStation(StationKind kind)
{
    const BaseLevel* level = BaseLevel::GetCurrent();
    if (level == nullptr)
        return nullptr;
    for (Station* station : level->GetStations()) {
        if (station->GetStationType() == ToNumber(kind) && !station->IsAvailable())
            return station;
    }
    return nullptr;
}

Core::Entity* LevelTutorialTargets::GetTreatmentBin()
{
    const BaseLevel* level = BaseLevel::GetCurrent();
    return level != nullptr ? level->GetTreatmentBin() : nullptr;
}

} // namespace YOLT::Velmora
