#pragma once

// Kind 16: the level's rest room. It never starts a work cycle.

#include "game/core/script/Identified.h"
#include "game/spa/stations/Station.h"

namespace YOLT::Velmora {

class SpaFloor;

class StationRestRoom : public Core::Identified<Station, "StationRestRoom">
{
public:
    static constexpr const char* kPicture = "test/restroom.png";

    // floor: the day that gets the rest room (null: none).
    explicit StationRestRoom(SpaFloor* floor);

    bool StartsWithoutWorker() const override { return false; }
};

} // namespace YOLT::Velmora
