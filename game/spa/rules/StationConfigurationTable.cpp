/*
 * Keeps one process-wide record per configurable station class: a base configuration and two
 * upgrade levels. kClassInfo, in StationClass order, gives each class its script key, the bit mask
 * of base fields it takes and its built-in working and set-up times. Index maps any out-of-range
 * class to 0, so every lookup stays inside the arrays. The constructor runs Reset to load the
 * built-ins. SetBaseConfiguration filters the incoming record through the mask, SetUpgradeLevel
 * stores levels 0 and 1, and the getters return references into the stored records.
 */
#include "game/spa/rules/StationConfigurationTable.h"

#include "engine/foundation/core/DebugLog.h"

namespace YOLT::Velmora {

namespace {

using T = StationConfigurationTable;

// fields is an OR of Field bits. The two times are what Reset puts in before any script runs.
struct ClassInfo
{
    const char* key;
    uint32_t fields;
    uint16_t builtInWorkingTime;
    uint16_t builtInSetupTime;
};

// Every class with a working time also has an overlay offset. The food table has neither, so its
// working time stays 0 and its offset (0, 0, 1).
constexpr uint32_t kTimed = T::kWorkingTime | T::kOverlayDisp;

// Indexed by StationClass.
constexpr ClassInfo kClassInfo[StationConfigurationTable::kClassCount] = {
    {"StationCashRegister", kTimed | T::kCapacity, 1800, 0},
    {"StationChangingRoomIn", kTimed | T::kPatienceIncrement | T::kSetupTime | T::kCapacity, 1800,
     1000},
    {"StationChangingRoomOut", kTimed | T::kPatienceIncrement, 1800, 0},
    {"StationFoodTable", T::kSetupTime | T::kCapacity, 0, 1000},
    {"StationIncense", kTimed | T::kPatienceIncrement | T::kRelaxationFactor, 5000, 0},
    {"StationJacuzzi", kTimed | T::kPrice | T::kPatienceIncrement | T::kSetupTime, 3000, 2500},
    {"StationMassageTable", kTimed | T::kPrice | T::kPatienceIncrement, 2000, 0},
    {"StationRadio", kTimed | T::kPatienceIncrement, 5000, 0},
    {"StationShiatsuMat", kTimed | T::kPrice | T::kPatienceIncrement, 1800, 0},
    {"StationShower", kTimed | T::kPatienceIncrement, 1800, 0},
    {"StationTreatmentChair", kTimed | T::kPrice | T::kPatienceIncrement, 1800, 0},
    {"StationTreatmentTable", kTimed | T::kPrice | T::kPatienceIncrement | T::kSetupTime, 1800,
     1000},
};

// A shared zero record, so GetUpgradeLevel can return a reference even for a refused level.
const StationUpgradeLevel kNoUpgrade{};

} // namespace

StationConfigurationTable& StationConfigurationTable::Instance()
{
    // Built on the first call, when the constructor's Reset loads the built-in times.
    static StationConfigurationTable table;
    return table;
}

size_t StationConfigurationTable::Index(StationClass stationClass)
{
    const auto index = static_cast<size_t>(stationClass);
    // An out-of-range value lands on row 0, the cash register's.
    return index < kClassCount ? index : 0;
}

const char* StationConfigurationTable::GetClassKey(StationClass stationClass)
{
    return kClassInfo[Index(stationClass)].key;
}

uint32_t StationConfigurationTable::GetClassFields(StationClass stationClass)
{
    return kClassInfo[Index(stationClass)].fields;
}

void StationConfigurationTable::SetBaseConfiguration(StationClass stationClass,
                                                     const StationConfiguration& configuration)
{
    const uint32_t fields = GetClassFields(stationClass);
    // Returns the value when the class takes the field, otherwise a value-initialised one of the
    // same type (0 or 0.0f). For example, a shower's basePrice of 5 is stored as 0, because kPrice
    // is not in its mask.
    const auto take = [fields](Field field, auto value) {
        return (fields & field) != 0 ? value : decltype(value){};
    };
    StationConfiguration& base = mClasses[Index(stationClass)].base;
    base.baseWorkingTime = take(kWorkingTime, configuration.baseWorkingTime);
    base.basePrice = take(kPrice, configuration.basePrice);
    base.basePatienceIncrement = take(kPatienceIncrement, configuration.basePatienceIncrement);
    base.baseSetupTime = take(kSetupTime, configuration.baseSetupTime);
    base.baseCapacity = take(kCapacity, configuration.baseCapacity);
    base.baseRelaxationFactor = take(kRelaxationFactor, configuration.baseRelaxationFactor);
    // The offset is handled on its own because its unused value is (0, 0, 1), which matches
    // StationConfiguration's default.
    base.workingOverlayDisp =
        (fields & kOverlayDisp) != 0 ? configuration.workingOverlayDisp : TVec3(0.0f, 0.0f, 1.0f);
}

void StationConfigurationTable::SetUpgradeLevel(StationClass stationClass, int level,
                                                const StationUpgradeLevel& values)
{
    if (level < 0 || level >= kUpgradeLevelCount) {
        TraceLog("spa: %s: upgrade level %i refused (0 or 1)", GetClassKey(stationClass), level);
        return;
    }
    // The cast is sound only because the check above has already refused negative levels.
    mClasses[Index(stationClass)].upgrades[static_cast<size_t>(level)] = values;
}

const StationConfiguration&
StationConfigurationTable::GetBaseConfiguration(StationClass stationClass) const
{
    return mClasses[Index(stationClass)].base;
}

const StationUpgradeLevel& StationConfigurationTable::GetUpgradeLevel(StationClass stationClass,
                                                                      int level) const
{
    if (level < 0 || level >= kUpgradeLevelCount)
        return kNoUpgrade;
    return mClasses[Index(stationClass)].upgrades[static_cast<size_t>(level)];
}

void StationConfigurationTable::Reset()
{
    for (size_t i = 0; i < kClassCount; ++i) {
        // ClassRecord{} zeroes the upgrades and base and sets the offset to (0, 0, 1). Then the
        // times are reloaded: a jacuzzi gets 3000 ms of work and 2500 ms of set-up.
        mClasses[i] = ClassRecord{};
        mClasses[i].base.baseWorkingTime = kClassInfo[i].builtInWorkingTime;
        mClasses[i].base.baseSetupTime = kClassInfo[i].builtInSetupTime;
    }
}

} // namespace YOLT::Velmora
