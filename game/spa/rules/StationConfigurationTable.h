#pragma once

// The class-wide configuration of the twelve configurable station classes: one
// StationConfiguration and two StationUpgradeLevel records each, shared by every station
// of the class and kept for the whole process (a later level's configuration script
// replaces them). Each class keeps only the base fields it uses (kClassFields below); the
// others stay 0 whatever the script gives. The working and set-up times start at the
// classes' built-in values, everything else at 0 and the overlay offset at (0, 0, 1).
//
// The waiting chair, the rest room and the cash register slots take no configuration.
// Main thread only.

#include "game/spa/rules/StationConfiguration.h"
#include "game/spa/rules/StationUpgradeLevel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace YOLT::Velmora {

// In the order "SetStationConfiguration" reads the class tables.
enum class StationClass
{
    CashRegister,
    ChangingRoomIn,
    ChangingRoomOut,
    FoodTable,
    Incense,
    Jacuzzi,
    MassageTable,
    Radio,
    ShiatsuMat,
    Shower,
    TreatmentChair,
    TreatmentTable,
};

class StationConfigurationTable
{
public:
    static constexpr size_t kClassCount = 12;
    static constexpr int kUpgradeLevelCount = 2;

    // The base fields a class takes, as bits.
    enum Field : uint32_t
    {
        kWorkingTime = 1u << 0,
        kPrice = 1u << 1,
        kPatienceIncrement = 1u << 2,
        kSetupTime = 1u << 3,
        kCapacity = 1u << 4,
        kRelaxationFactor = 1u << 5,
        kOverlayDisp = 1u << 6,
    };

    static StationConfigurationTable& Instance();

    // The class's table key in "SetStationConfiguration" ("StationShower", ...).
    static const char* GetClassKey(StationClass stationClass);
    static uint32_t GetClassFields(StationClass stationClass);
    static StationClass GetClass(size_t index) { return static_cast<StationClass>(index); }

    // Takes the fields of configuration that the class uses; the others become 0.
    void SetBaseConfiguration(StationClass stationClass, const StationConfiguration& configuration);
    // Level 0 or 1; another level is refused with a log line.
    void SetUpgradeLevel(StationClass stationClass, int level, const StationUpgradeLevel& values);

    const StationConfiguration& GetBaseConfiguration(StationClass stationClass) const;
    // Zeros for a level other than 0 or 1.
    const StationUpgradeLevel& GetUpgradeLevel(StationClass stationClass, int level) const;

    // Every class back to its built-in values (a new process; tests).
    void Reset();

private:
    struct ClassRecord
    {
        StationConfiguration base;
        std::array<StationUpgradeLevel, kUpgradeLevelCount> upgrades{};
    };

    StationConfigurationTable() { Reset(); }
    static size_t Index(StationClass stationClass);

    std::array<ClassRecord, kClassCount> mClasses{};
};

} // namespace YOLT::Velmora
