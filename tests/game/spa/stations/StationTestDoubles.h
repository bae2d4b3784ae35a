#pragma once

// Test doubles for the stations' tests: entities that stand where customers and workers
// stand and record the telegrams they get, a station whose traits a test sets and a
// listener of the stations' tutorial and reminder events. Each double is a real entity of its own
// class, added to the level's main layer.

#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "engine/script/lua/LuaApi.h"
#include "game/core/ai/Telegram.h"
#include "game/core/entity/Entity.h"
#include "game/core/script/Identified.h"
#include "game/core/script/WindowScript.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "tests/support/PngEncoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace YOLT::Velmora::Testing {

// Records the numbers of the telegrams it gets.
template <TClassName Name> class RecorderDouble : public Core::Identified<Core::Entity, Name>
{
public:
    RecorderDouble() : Core::Identified<Core::Entity, Name>(TSprite::Create(0)) {}

    bool HandleMessage(const Core::Telegram& telegram) override
    {
        received.push_back(telegram.msg);
        return true;
    }

    std::vector<int32_t> received;
};

using TestWorkerDouble = RecorderDouble<"TestWorker">;
using JadeDouble = RecorderDouble<"Jade">;
using JanitorDouble = RecorderDouble<"Janitor">;
using MassageHelperDouble = RecorderDouble<"MassageHelper">;

// A customer that records the telegrams she gets instead of acting on them; the test
// sets what she wants (SetWantedStation) and whether she can be served.
class TestCustomerDouble : public Core::Identified<Customer, "TestCustomer">
{
public:
    explicit TestCustomerDouble(SpaFloor* floor) : Identified(floor) {}
    bool HandleMessage(const Core::Telegram& telegram) override
    {
        received.push_back(telegram.msg);
        return true;
    }
    bool CanBeServed() const override { return canBeServed; }

    std::vector<int32_t> received;
    bool canBeServed = true;
};

// A station of any kind whose traits the test sets.
class TraitStationDouble : public Core::Identified<Station, "TraitStation">
{
public:
    explicit TraitStationDouble(StationKind kind) : Identified(kind)
    {
        GetStateMachine().ChangeState(&StateStationIdle::Instance());
    }

    bool ServesCustomer() const override { return serves; }
    bool IsWorkerOperated() const override { return workerOperated; }
    bool HasPostWork() const override { return postWork; }
    bool NeedsSetupAfterWork() const override { return setupAfterWork; }
    bool StartsWithoutWorker() const override { return startsWithoutWorker; }
    bool StartsWithWorkerOnly() const override { return startsWithWorkerOnly; }
    bool NeedsSupplyItem() const override { return needsSupply; }
    bool HasSupplyItem() const override { return needsSupply; }

    bool serves = true;
    bool workerOperated = false;
    bool postWork = false;
    bool setupAfterWork = false;
    bool startsWithoutWorker = true;
    bool startsWithWorkerOnly = true;
    bool needsSupply = false;
};

// Records the events as "tutorial N" and "reminder N".
class EventRecorder : public StationEventListener
{
public:
    EventRecorder() { SetStationEventListener(this); }
    ~EventRecorder() override { SetStationEventListener(nullptr); }
    void OnTutorialEvent(TutorialEvent event, Station&) override
    {
        events.push_back("tutorial " + std::to_string(static_cast<int32_t>(event)));
    }
    void OnReminderEvent(ReminderEvent event, Station&) override
    {
        events.push_back("reminder " + std::to_string(static_cast<int32_t>(event)));
    }

    std::vector<std::string> events;
};

// A new double of type T in the level's main layer.
template <class T> T* AddDouble(BaseLevel& level)
{
    std::unique_ptr<T> entity;
    if constexpr (std::is_constructible_v<T, SpaFloor*>)
        entity = std::make_unique<T>(&level);
    else
        entity = std::make_unique<T>();
    T* added = entity.get();
    level.AddEntity(std::move(entity));
    return added;
}

// The Lua table text in the window script's state.
inline std::unique_ptr<TLuaTable> ScriptTable(const std::string& text)
{
    lua_State* L = Core::WindowScript::GetState();
    DoLuaString(L, TString(("stationTestTable = " + text).c_str()));
    lua_pushstring(L, "stationTestTable");
    lua_gettable(L, LUA_GLOBALSINDEX);
    return std::make_unique<TLuaTable>(L);
}

// A PNG of width x height, opaque white except for the columns before clearColumns, which
// are transparent.
inline std::string PicturePng(int width, int height, int clearColumns = 0)
{
    TPngSpec spec;
    spec.width = width;
    spec.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t alpha = x < clearColumns ? 0 : 255;
            spec.rows.insert(spec.rows.end(), {255, 255, 255, alpha});
        }
    }
    return EncodePng(spec);
}

} // namespace YOLT::Velmora::Testing
