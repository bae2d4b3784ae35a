#pragma once

// Reads the table of "SetStationConfiguration" ("level/stationconfiguration.lua"):
//
//     SetStationConfiguration {
//         StationShower = {
//             BaseConfiguration = { baseWorkingTime = 1800, basePrice = 0,
//                 basePatienceIncrement = 10, baseSetupTime = 0, baseCapacity = 0,
//                 baseRelaxationFactor = 0, workingOverlayDispX = 0, workingOverlayDispY = -40 },
//             Upgrades = { { workingTimeFactor = 0.8, relaxatingFactor = 0, priceFactor = 1.2,
//                            patienceIncrement = 5, capacityIncrement = 0 }, {...} },
//         },
//         ...
//     }
//
// Numbers are truncated toward zero; the 16-bit fields keep the low 16 bits of the
// truncated value; a missing key reads 0 (a missing "BaseConfiguration" reads all 0, the
// overlay offset (0, 0, 1)). "Upgrades" entries are counted from 0 in traversal order
// and only the first two are read; an entry that is not a table is skipped but counted.
// A class table that is absent leaves its class as it was. A value outside its sane span
// (prices 0 to a million, factors -100 to 100, patience increments up to 100000 either
// way, capacity increments up to 1000, overlay offsets up to 10000), or one that is not
// a number, reads 0 with a log line naming the file, the class and the key.

#include "game/spa/rules/StationConfiguration.h"
#include "game/spa/rules/StationUpgradeLevel.h"

#include <functional>

class TLuaTable;

namespace YOLT::Velmora {

class StationConfigurationTable;

using BaseConfigurationSetter = std::function<void(const StationConfiguration&)>;
using UpgradeLevelSetter = std::function<void(int level, const StationUpgradeLevel&)>;

inline constexpr const char* kStationConfigurationFile = "level/stationconfiguration.lua";

// One class table: "BaseConfiguration" to setBase, then the "Upgrades" entries to
// setUpgrade; className names it in log lines.
void ReadStationClassConfiguration(TLuaTable& classTable, const BaseConfigurationSetter& setBase,
                                   const UpgradeLevelSetter& setUpgrade,
                                   const char* className = "");

// Every class table of configuration present in table, in StationClass order, into target.
void ReadStationConfiguration(TLuaTable& table, StationConfigurationTable& target);

} // namespace YOLT::Velmora
