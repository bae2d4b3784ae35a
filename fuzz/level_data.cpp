// A day's data scripts with whatever values they hold: arbitrary bytes run as a script in
// a limited state (LimitedScriptState.h) where the functions a level publishes for its
// data are bound as the level binds them: the station configuration, the workers' and
// the customers' walking speeds, Jade's speed upgrades, the customer kinds of the day
// with their counts ("RegisterCustomer<Kind>"), the spawn time ranges and the villain's
// spying nodes. A table the script returns is read as a day's property table's
// "customerStationsRequests". Then every value the readers kept is asked for, as the
// day asks for them. Whatever the script passes (no number, NaN, huge, negative, tables
// where numbers go), reading must neither crash nor hang.
// Seeds: fuzz/corpus/level_data/ and the folders of fuzz/corpus/level_data.dirs (the
// game's own level scripts and the tests' level fixtures).
#include "engine/script/TLifeline.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/lua/LuaApi.h"
#include "engine/script/lua/LuaAux.h"
#include "fuzz/support/LimitedScriptState.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/spa/arrivals/CustomerFactory.h"
#include "game/spa/arrivals/VisitorSpawner.h"
#include "game/spa/rules/CustomerVelocities.h"
#include "game/spa/rules/PeopleVelocities.h"
#include "game/spa/rules/StationConfigurationReader.h"
#include "game/spa/rules/StationConfigurationTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace YOLT::Velmora;

// Takes the data functions as the level does.
class LevelData
{
public:
    void SetStationConfiguration(TLuaTable* table)
    {
        if (table != nullptr)
            ReadStationConfiguration(*table, StationConfigurationTable::Instance());
    }
    void SetWorkersVelocity(TLuaTable* table)
    {
        if (table != nullptr)
            velocities.ReadWorkersVelocity(*table);
    }
    void SetJadeVelocityUpgrades(TLuaTable* table)
    {
        if (table != nullptr)
            velocities.ReadJadeVelocityUpgrades(*table);
    }
    void SetCustomersVelocity(TLuaTable* table)
    {
        if (table != nullptr)
            CustomerVelocities::Instance().Read(*table);
    }

    PeopleVelocities velocities;
    CustomerFactory customers;
    VisitorSpawner visitors;
    TLifeline lifeline;
};

void AskEverything(const LevelData& data)
{
    const StationConfigurationTable& stations = StationConfigurationTable::Instance();
    for (size_t index = 0; index < StationConfigurationTable::kClassCount; ++index) {
        const StationClass station = StationConfigurationTable::GetClass(index);
        (void)stations.GetBaseConfiguration(station);
        for (int level = -1; level <= StationConfigurationTable::kUpgradeLevelCount; ++level)
            (void)stations.GetUpgradeLevel(station, level);
    }
    for (size_t kind = 0; kind < CustomerVelocities::kKindCount; ++kind)
        (void)CustomerVelocities::Instance().GetVelocity(CustomerVelocities::GetKindName(kind));
    (void)data.velocities.GetJadeVelocity();
    (void)data.velocities.GetFoodHelperVelocity();
    (void)data.velocities.GetJanitorVelocity();
    (void)data.velocities.GetMassageHelperVelocity();
    for (int32_t state = -1; state <= 4; ++state)
        (void)data.velocities.GetJadeSpeedFactor(state);
    (void)data.customers.GetSpawnBag().size();
    (void)data.customers.IsFirstCustomerPending();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    StationConfigurationTable::Instance().Reset();
    CustomerVelocities::Instance().Reset();
    {
        LimitedScriptState state;
        lua_State* L = state.L();
        if (L == nullptr)
            return 0;
        LevelData data;
        YOLT::Core::ScriptPublisher(L, data, data.lifeline)
            .Add<&LevelData::SetStationConfiguration>("SetStationConfiguration")
            .Add<&LevelData::SetWorkersVelocity>("SetWorkersVelocity")
            .Add<&LevelData::SetJadeVelocityUpgrades>("SetJadeVelocityUpgrades")
            .Add<&LevelData::SetCustomersVelocity>("SetCustomersVelocity");
        data.customers.PublishScriptFunctions(L, data.lifeline);
        data.visitors.PublishScriptFunctions(L, data.lifeline);
        if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes), size, "=level") == 0 &&
            state.Call(L, 0, 1) == 0 && lua_istable(L, -1)) {
            TLuaTable properties(L);
            if (std::unique_ptr<TLuaTable> requests =
                    properties.GetTable("customerStationsRequests"))
                data.customers.SetStationRequests(*requests);
        }
        AskEverything(data);
    }
    StationConfigurationTable::Instance().Reset();
    CustomerVelocities::Instance().Reset();
    return 0;
}
