/*
 * Reads station settings from a script table. For each station class, its sub-table gives a base
 * configuration and up to kUpgradeLevelCount upgrade levels. These are passed through setter
 * callbacks into a StationConfigurationTable. Absent numbers read as 0.
 */
#include "game/spa/level/StationConfigurationReader.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaObjectWrapper.h"
#include "engine/script/TLuaTable.h"
#include "game/spa/level/StationConfigurationTable.h"

#include <memory>

namespace YOLT::Velmora {

namespace {

template <class T> T ReadInteger(TLuaTable& table, const char* key)
{
    // A missing key reads as the default 0 before the conversion to T.
    return LuaBinding::ToInteger<T>(table.GetNumber(key, 0));
}

float ReadFloat(TLuaTable& table, const char* key)
{
    return static_cast<float>(table.GetNumber(key, 0));
}

StationConfiguration ReadBase(TLuaTable& base)
{
    StationConfiguration c;
    c.baseWorkingTime = ReadInteger<uint16_t>(base, "baseWorkingTime");
    c.basePrice = ReadFloat(base, "basePrice");
    c.basePatienceIncrement = ReadInteger<int32_t>(base, "basePatienceIncrement");
    c.baseSetupTime = ReadInteger<uint16_t>(base, "baseSetupTime");
    c.baseCapacity = ReadInteger<uint16_t>(base, "baseCapacity");
    c.baseRelaxationFactor = ReadFloat(base, "baseRelaxationFactor");
    const float y = ReadFloat(base, "workingOverlayDispY");
    const float x = ReadFloat(base, "workingOverlayDispX");
    // The depth of the overlay displacement is fixed at 1; only x and y come from the table.
    c.workingOverlayDisp = TVec3(x, y, 1.0f);
    return c;
}

StationUpgradeLevel ReadUpgrade(TLuaTable& entry)
{
    StationUpgradeLevel u;
    u.workingTimeFactor = ReadFloat(entry, "workingTimeFactor");
    u.relaxatingFactor = ReadFloat(entry, "relaxatingFactor");
    u.priceFactor = ReadFloat(entry, "priceFactor");
    u.patienceIncrement = ReadInteger<int32_t>(entry, "patienceIncrement");
    u.capacityIncrement = ReadInteger<int32_t>(entry, "capacityIncrement");
    return u;
}

void ReadUpgrades(TLuaTable& upgrades, const UpgradeLevelSetter& setUpgrade)
{
    lua_State* L = upgrades.GetState();
    // Starts empty; Next moves the traversal on through this key, so one key carries the whole
    // walk.
    std::unique_ptr<TLuaObjectWrapper> key;
    int count = 0;
    while (count < StationConfigurationTable::kUpgradeLevelCount) {
        std::unique_ptr<TLuaObjectWrapper> value = upgrades.Next(key);
        if (!value)
            break;
        // An entry that is not a table still uses up its index, so level n stays the n-th entry
        // met; entries past kUpgradeLevelCount are not read.
        if (value->IsTable()) {
            // Pushed so that the TLuaTable below wraps it from the Lua stack.
            value->Push(L);
            TLuaTable entry(L);
            setUpgrade(count, ReadUpgrade(entry));
        }
        ++count;
    }
}

} // namespace

void ReadStationClassConfiguration(TLuaTable& classTable, const BaseConfigurationSetter& setBase,
                                   const UpgradeLevelSetter& setUpgrade)
{
    // Without BaseConfiguration the class gets a default StationConfiguration, replacing earlier
    // values; without Upgrades its upgrade levels stay as they were.
    if (std::unique_ptr<TLuaTable> base = classTable.GetTable("BaseConfiguration"))
        setBase(ReadBase(*base));
    else
        setBase(StationConfiguration{});
    if (std::unique_ptr<TLuaTable> upgrades = classTable.GetTable("Upgrades"))
        ReadUpgrades(*upgrades, setUpgrade);
}

void ReadStationConfiguration(TLuaTable& table, StationConfigurationTable& target)
{
    for (size_t i = 0; i < StationConfigurationTable::kClassCount; ++i) {
        const StationClass stationClass = StationConfigurationTable::GetClass(i);
        std::unique_ptr<TLuaTable> classTable =
            table.GetTable(StationConfigurationTable::GetClassKey(stationClass));
        // A class absent from the script keeps what the target already held.
        if (!classTable)
            continue;
        ReadStationClassConfiguration(
            *classTable,
            [&](const StationConfiguration& c) { target.SetBaseConfiguration(stationClass, c); },
            [&](int level, const StationUpgradeLevel& u) {
                target.SetUpgradeLevel(stationClass, level, u);
            });
    }
}

} // namespace YOLT::Velmora
