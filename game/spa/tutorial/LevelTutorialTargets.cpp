/*
 * Answers the tutorial's queries by scanning the floor's stations in the floor's own order.
 */
#include "game/spa/tutorial/LevelTutorialTargets.h"

#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/Station.h"
#include "game/spa/treatments/TreatmentBin.h"

namespace YOLT::Velmora {

std::vector<Core::Entity*> LevelTutorialTargets::GetAvailableStations(StationKind kind)
{
    std::vector<Core::Entity*> stations;
    for (Station* station : mFloor.GetStations()) {
        // A station matches when its numeric type equals the kind's number and it reports itself
        // available.
        if (station->GetStationType() == ToNumber(kind) && station->IsAvailable())
            stations.push_back(station);
    }
    return stations;
}

Core::Entity* LevelTutorialTargets::GetFirstBusyStation(StationKind kind)
{
    for (Station* station : mFloor.GetStations()) {
        // Only the first unavailable station of the kind is returned, and null when none is busy.
        if (station->GetStationType() == ToNumber(kind) && !station->IsAvailable())
            return station;
    }
    return nullptr;
}

Core::Entity* LevelTutorialTargets::GetTreatmentBin()
{
    return mFloor.GetTreatmentBin();
}

} // namespace YOLT::Velmora
