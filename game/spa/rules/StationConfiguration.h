#pragma once

// The class-wide working values of one station class, as "level/stationconfiguration.lua"
// gives them under "BaseConfiguration". How they combine with a station's upgrade state
// into its working time, price, patience, relaxation and capacity is the station's.

#include "engine/foundation/math/TVec3.h"

#include <cstdint>

namespace YOLT::Velmora {

struct StationConfiguration
{
    uint16_t baseWorkingTime = 0; // ms a work cycle takes
    float basePrice = 0.0f;       // dollars charged for the service
    int32_t basePatienceIncrement = 0;
    uint16_t baseSetupTime = 0; // ms of set-up after work
    uint16_t baseCapacity = 0;  // items or places
    float baseRelaxationFactor = 0.0f;
    TVec3 workingOverlayDisp{0.0f, 0.0f, 1.0f}; // offset of the working overlay

    bool operator==(const StationConfiguration&) const = default;
};

} // namespace YOLT::Velmora
