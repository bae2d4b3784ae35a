#pragma once

// One of the two upgrade steps of a station class (level 0 counts from upgrade state 2
// on, level 1 from state 3 on), as the "Upgrades" entries of
// "level/stationconfiguration.lua" give them.

#include <cstdint>

namespace YOLT::Velmora {

struct StationUpgradeLevel
{
    float workingTimeFactor = 0.0f;
    float relaxatingFactor = 0.0f;
    float priceFactor = 0.0f;
    int32_t patienceIncrement = 0;
    int32_t capacityIncrement = 0;

    bool operator==(const StationUpgradeLevel&) const = default;
};

} // namespace YOLT::Velmora
