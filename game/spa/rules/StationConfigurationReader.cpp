/*
 * Turns the table of the station configuration script into StationConfiguration and
 * StationUpgradeLevel records and hands them to setter callbacks. ReadStationConfiguration walks
 * every StationClass, looks up its key and passes lambdas that store into a
 * StationConfigurationTable to ReadStationClassConfiguration. That function reads the
 * "BaseConfiguration" sub-table through ReadBase and the "Upgrades" sub-table through
 * ReadUpgrades, which reads each entry through ReadUpgrade. Every number is read through Reader,
 * which names the file and class in log lines and converts the double to the field's type.
 */
#include "game/spa/rules/StationConfigurationReader.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaObjectWrapper.h"
#include "engine/script/TLuaTable.h"
#include "game/core/script/LuaReading.h"
#include "game/spa/rules/StationConfigurationTable.h"

#include <memory>

namespace YOLT::Velmora {

namespace {

using Core::NumberRange;

constexpr NumberRange kPrice{0.0, 1.0e6};
constexpr NumberRange kFactor{-100.0, 100.0};
constexpr NumberRange kPatience{-1.0e5, 1.0e5};
constexpr NumberRange kCapacity{-1000.0, 1000.0};
constexpr NumberRange kOffset{-1.0e4, 1.0e4};
// The 16-bit fields keep their low 16 bits, as they always have; any number is in range.
constexpr NumberRange kAny16{-1.0e15, 1.0e15};

// A class's table; a value outside its span, or no number, reads 0 (logged).
struct Reader
{
    TLuaTable& table;
    const char* where;

    double Number(const char* key, NumberRange range) const
    {
        // The place text is rebuilt on every read, so a log line reads like
        // "level/stationconfiguration.lua: StationShower".
        const TString place = TString(kStationConfigurationFile) + ": " + where;
        // The 0.0 default is what a missing key reads.
        return Core::ReadNumberInRange(table, key, 0.0, range, place.CStr());
    }
    template <class T> T Integer(const char* key, NumberRange range) const
    {
        // The range check is made on the double before the conversion, so kAny16 lets 70000
        // through, and a uint16_t field then keeps its low 16 bits, 70000 - 65536 = 4464.
        return LuaBinding::ToInteger<T>(Number(key, range));
    }
    float Float(const char* key, NumberRange range) const
    {
        return static_cast<float>(Number(key, range));
    }
};

StationConfiguration ReadBase(TLuaTable& table, const char* where)
{
    const Reader base{table, where};
    StationConfiguration c;
    c.baseWorkingTime = base.Integer<uint16_t>("baseWorkingTime", kAny16);
    c.basePrice = base.Float("basePrice", kPrice);
    c.basePatienceIncrement = base.Integer<int32_t>("basePatienceIncrement", kPatience);
    c.baseSetupTime = base.Integer<uint16_t>("baseSetupTime", kAny16);
    c.baseCapacity = base.Integer<uint16_t>("baseCapacity", kAny16);
    c.baseRelaxationFactor = base.Float("baseRelaxationFactor", kFactor);
    // Y is read before X, so a bad Y is logged first, but the vector is still built as (x, y, 1).
    const float y = base.Float("workingOverlayDispY", kOffset);
    const float x = base.Float("workingOverlayDispX", kOffset);
    c.workingOverlayDisp = TVec3(x, y, 1.0f);
    return c;
}

StationUpgradeLevel ReadUpgrade(TLuaTable& table, const char* where)
{
    const Reader entry{table, where};
    StationUpgradeLevel u;
    u.workingTimeFactor = entry.Float("workingTimeFactor", kFactor);
    u.relaxatingFactor = entry.Float("relaxatingFactor", kFactor);
    u.priceFactor = entry.Float("priceFactor", kFactor);
    u.patienceIncrement = entry.Integer<int32_t>("patienceIncrement", kPatience);
    u.capacityIncrement = entry.Integer<int32_t>("capacityIncrement", kCapacity);
    return u;
}

void ReadUpgrades(TLuaTable& upgrades, const char* where, const UpgradeLevelSetter& setUpgrade)
{
    // Next uses key as its cursor: it starts empty for the first entry and advances on each call.
    lua_State* L = upgrades.GetState();
    std::unique_ptr<TLuaObjectWrapper> key;
    int count = 0;
    // The loop stops after kUpgradeLevelCount (2) entries or when Next runs out, whichever comes
    // first.
    while (count < StationConfigurationTable::kUpgradeLevelCount) {
        std::unique_ptr<TLuaObjectWrapper> value = upgrades.Next(key);
        if (!value)
            break;
        if (value->IsTable()) {
            // The value is pushed onto L so that entry is built from it.
            value->Push(L);
            TLuaTable entry(L);
            setUpgrade(count, ReadUpgrade(entry, where));
        }
        // A non-table entry still uses up its level. If traversal gives a number, then two tables,
        // level 0 stays as it was, the first table becomes level 1 and the second is never read.
        ++count;
    }
}

} // namespace

void ReadStationClassConfiguration(TLuaTable& classTable, const BaseConfigurationSetter& setBase,
                                   const UpgradeLevelSetter& setUpgrade, const char* className)
{
    // An absent "BaseConfiguration" still calls setBase, with all zeros. This replaces the class's
    // built-in working and set-up times with 0.
    if (std::unique_ptr<TLuaTable> base = classTable.GetTable("BaseConfiguration"))
        setBase(ReadBase(*base, className));
    else
        setBase(StationConfiguration{});
    // An absent "Upgrades" never calls setUpgrade, so both levels keep their earlier values.
    if (std::unique_ptr<TLuaTable> upgrades = classTable.GetTable("Upgrades"))
        ReadUpgrades(*upgrades, className, setUpgrade);
}

void ReadStationConfiguration(TLuaTable& table, StationConfigurationTable& target)
{
    // The classes are visited by index 0 to 11, which GetClass turns into StationClass.
    for (size_t i = 0; i < StationConfigurationTable::kClassCount; ++i) {
        const StationClass stationClass = StationConfigurationTable::GetClass(i);
        std::unique_ptr<TLuaTable> classTable =
            table.GetTable(StationConfigurationTable::GetClassKey(stationClass));
        // A class missing from the script is skipped, so its values from an earlier level or from
        // Reset stay.
        if (!classTable)
            continue;
        ReadStationClassConfiguration(
            *classTable,
            [&](const StationConfiguration& c) { target.SetBaseConfiguration(stationClass, c); },
            [&](int level, const StationUpgradeLevel& u) {
                // ReadUpgrades only gives levels 0 and 1, so SetUpgradeLevel never refuses one
                // from here.
                target.SetUpgradeLevel(stationClass, level, u);
            },
            StationConfigurationTable::GetClassKey(stationClass));
    }
}

} // namespace YOLT::Velmora
