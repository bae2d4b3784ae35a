/*
 * Checks that the level data scripts fill the station table and the walkers' speeds, and that the
 * readers refuse values out of span. SetUp resets the two singleton tables, writes the two fixture
 * scripts into the engine's content, starts the engine, and then publishes four Lua functions on
 * the window script's state whose calls land in a Receiver. The Receiver hands each table to its
 * reader: station data and customer speeds go to singletons, worker speeds to its own
 * PeopleVelocities. Each test runs a fixture or a Lua string, then reads the tables and the engine
 * log; TearDown resets the singletons again so nothing carries into later tests.
 */
#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/spa/rules/CustomerVelocities.h"
#include "game/spa/rules/PeopleVelocities.h"
#include "game/spa/rules/StationConfigurationReader.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace YOLT::Velmora {
namespace {

// Reads a fixture from the source tree's level content folder in binary, so its bytes reach the
// engine unchanged; a file that cannot be opened gives an empty string.
std::string ReadFixture(const char* name)
{
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/game/spa/fixtures/content/level/" +
                         name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Receives the configuration functions the way the level publishes them.
class Receiver
{
public:
    // A null table is skipped, so the reader only ever sees a real table; station data lands in
    // the shared StationConfigurationTable.
    void SetStationConfiguration(TLuaTable* table)
    {
        if (table != nullptr)
            ReadStationConfiguration(*table, StationConfigurationTable::Instance());
    }
    // Worker speeds go into this receiver's own velocities, which the tests read through
    // mReceiver.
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
    // Customer speeds land in the CustomerVelocities singleton, which SetUp and TearDown reset.
    void SetCustomersVelocity(TLuaTable* table)
    {
        if (table != nullptr)
            CustomerVelocities::Instance().Read(*table);
    }

    PeopleVelocities velocities;
    // Handed to ScriptPublisher together with the receiver; declared after velocities, so it is
    // destroyed before them.
    TLifeline lifeline;
};

class LevelDataScriptsTest : public EngineStateTest
{
protected:
    // Both singletons are reset before the engine starts, so values read by an earlier test cannot
    // satisfy this one's expectations.
    void SetUp() override
    {
        StationConfigurationTable::Instance().Reset();
        CustomerVelocities::Instance().Reset();
        // The scripts are written into content before Start, so they are in place when Run loads
        // them by these paths.
        mEngine.WriteContent("level/stationconfiguration.lua",
                             ReadFixture("stationconfiguration.lua"));
        mEngine.WriteContent("level/peoplevelocity.lua", ReadFixture("peoplevelocity.lua"));
        ASSERT_TRUE(mEngine.Start());
        // Published only after Start, on the window script's Lua state, so scripts run by Run or
        // DoLuaString can call these four names.
        Core::ScriptPublisher(Core::WindowScript::GetState(), mReceiver, mReceiver.lifeline)
            .Add<&Receiver::SetStationConfiguration>("SetStationConfiguration")
            .Add<&Receiver::SetWorkersVelocity>("SetWorkersVelocity")
            .Add<&Receiver::SetJadeVelocityUpgrades>("SetJadeVelocityUpgrades")
            .Add<&Receiver::SetCustomersVelocity>("SetCustomersVelocity");
    }
    void TearDown() override
    {
        StationConfigurationTable::Instance().Reset();
        CustomerVelocities::Instance().Reset();
    }
    // ASSERT_TRUE in a void helper only returns from Run; the calling test goes on, and its own
    // expectations then fail.
    void Run(const char* file)
    {
        ASSERT_TRUE(Core::RunContentScript(mEngine.WindowScript(), file));
    }

    TEngineFixture mEngine;
    Receiver mReceiver;
};

// Brace-initialises in declaration order, so the argument order must match StationUpgradeLevel's
// fields; the first is the factor that workingTimeFactor sets.
StationUpgradeLevel Upgrade(float time, float relax, float price, int32_t patience,
                            int32_t capacity)
{
    return StationUpgradeLevel{time, relax, price, patience, capacity};
}

// Same for StationConfiguration: working time, price, patience increment, set-up time, capacity,
// relaxation, overlay displacement, the order the loop below compares them in.
StationConfiguration Base(uint16_t time, float price, int32_t patience, uint16_t setup,
                          uint16_t capacity, float relax, TVec3 overlay)
{
    return StationConfiguration{time, price, patience, setup, capacity, relax, overlay};
}

TEST_F(LevelDataScriptsTest, StationClassesReadTheirFieldsAndTwoUpgradeLevels)
{
    Run("level/stationconfiguration.lua");
    // The overlay displacement expected for each class that sets none: x and y 0, z 1.
    const TVec3 none(0.0f, 0.0f, 1.0f);
    struct Case
    {
        StationClass stationClass;
        StationConfiguration base;
        StationUpgradeLevel level0;
        StationUpgradeLevel level1;
    };
    // Expected rows follow the fixture stationconfiguration.lua; 4464 is what 70000 leaves in the
    // 16-bit working time (70000 − 65536).
    const Case cases[] = {
        // 70000 keeps its low 16 bits; price, set-up, capacity and relaxation are not
        // the shower's; the third upgrade entry is never read.
        {StationClass::Shower, Base(4464, 0, -3, 0, 0, 0, TVec3(12.9f, -40.0f, 1.0f)),
         Upgrade(0.8f, 0.1f, 1.5f, 5, 1), Upgrade(0.6f, 0.2f, 2.0f, 8, 2)},
        // A first entry that is not a table leaves level 0 and fills level 1.
        {StationClass::Jacuzzi, Base(2600, 12.25f, 0, 2000, 0, 0, TVec3(0.0f, 0.0f, 1.0f)),
         Upgrade(0, 0, 0, 0, 0), Upgrade(0.5f, 0, 0, 0, 2)},
        // A class table without "BaseConfiguration": every field 0.
        {StationClass::Radio, Base(0, 0, 0, 0, 0, 0, none), {}, {}},
        // The food table takes set-up time and capacity only.
        {StationClass::FoodTable, Base(0, 0, 0, 1, 6, 0, none), {}, {}},
        // Absent classes keep their built-in times.
        {StationClass::MassageTable, Base(2000, 0, 0, 0, 0, 0, none), {}, {}},
        {StationClass::ChangingRoomIn, Base(1800, 0, 0, 1000, 0, 0, none), {}, {}},
    };
    const StationConfigurationTable& table = StationConfigurationTable::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(StationConfigurationTable::GetClassKey(c.stationClass));
        const StationConfiguration& base = table.GetBaseConfiguration(c.stationClass);
        EXPECT_EQ(base.baseWorkingTime, c.base.baseWorkingTime);
        EXPECT_FLOAT_EQ(base.basePrice, c.base.basePrice);
        EXPECT_EQ(base.basePatienceIncrement, c.base.basePatienceIncrement);
        EXPECT_EQ(base.baseSetupTime, c.base.baseSetupTime);
        EXPECT_EQ(base.baseCapacity, c.base.baseCapacity);
        EXPECT_FLOAT_EQ(base.baseRelaxationFactor, c.base.baseRelaxationFactor);
        EXPECT_FLOAT_EQ(base.workingOverlayDisp.x, c.base.workingOverlayDisp.x);
        EXPECT_FLOAT_EQ(base.workingOverlayDisp.y, c.base.workingOverlayDisp.y);
        // z is expected to be 1 for every class rather than taken from the case.
        EXPECT_FLOAT_EQ(base.workingOverlayDisp.z, 1.0f);
        // Levels 0 and 1 are compared whole through StationUpgradeLevel's equality.
        EXPECT_EQ(table.GetUpgradeLevel(c.stationClass, 0), c.level0);
        EXPECT_EQ(table.GetUpgradeLevel(c.stationClass, 1), c.level1);
    }
}

// Absurd values would reach the player's record (a price of 1e38 gives infinite
// earnings): each reads 0, and the log names the file, the class and the key.
TEST_F(LevelDataScriptsTest, StationValuesOutsideTheirSpanReadZeroWithALogLine)
{
    // Calls the published function straight from a string: NaN (0/0), minus infinity (-1/0) and
    // numbers far beyond their field's span must each read 0, while baseWorkingTime 900 and
    // workingTimeFactor 0.5 are in span and kept.
    mEngine.WindowScript().DoLuaString(
        "SetStationConfiguration { StationShower = {\n"
        "  BaseConfiguration = { basePrice = 1e38, basePatienceIncrement = 1e12,\n"
        "    baseRelaxationFactor = 0/0, workingOverlayDispX = -1/0, baseWorkingTime = 900 },\n"
        "  Upgrades = { { priceFactor = 1/0, patienceIncrement = -1e12, capacityIncrement = 1e9,\n"
        "                 workingTimeFactor = 0.5 } } } }");
    const StationConfigurationTable& table = StationConfigurationTable::Instance();
    const StationConfiguration& base = table.GetBaseConfiguration(StationClass::Shower);
    EXPECT_EQ(base.baseWorkingTime, 900);
    EXPECT_EQ(base.basePrice, 0.0f);
    EXPECT_EQ(base.basePatienceIncrement, 0);
    EXPECT_EQ(base.baseRelaxationFactor, 0.0f);
    EXPECT_EQ(base.workingOverlayDisp.x, 0.0f);
    EXPECT_EQ(table.GetUpgradeLevel(StationClass::Shower, 0), Upgrade(0.5f, 0, 0, 0, 0));
    // Though no file is run, each log line is expected to start with the station script's path and
    // the class key.
    const std::string log = mEngine.Log();
    for (const char* key :
         {"basePrice", "basePatienceIncrement", "baseRelaxationFactor", "workingOverlayDispX",
          "priceFactor", "patienceIncrement", "capacityIncrement"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(
            log.find(std::string("level/stationconfiguration.lua: StationShower: ") + key + " = "),
            std::string::npos)
            << log;
    }
    // A value kept in span leaves no log line.
    EXPECT_EQ(log.find("workingTimeFactor ="), std::string::npos);
}

// Only levels 0 and 1 are stored; writes to 2 and -1 change neither, and reading level 2 gives the
// default level.
TEST_F(LevelDataScriptsTest, UpgradeLevelsOutsideTheTwoAreRefused)
{
    StationConfigurationTable& table = StationConfigurationTable::Instance();
    table.SetUpgradeLevel(StationClass::Shower, 2, Upgrade(1, 1, 1, 1, 1));
    table.SetUpgradeLevel(StationClass::Shower, -1, Upgrade(1, 1, 1, 1, 1));
    EXPECT_EQ(table.GetUpgradeLevel(StationClass::Shower, 0), StationUpgradeLevel{});
    EXPECT_EQ(table.GetUpgradeLevel(StationClass::Shower, 1), StationUpgradeLevel{});
    EXPECT_EQ(table.GetUpgradeLevel(StationClass::Shower, 2), StationUpgradeLevel{});
}

TEST_F(LevelDataScriptsTest, VelocitiesTakeTheirDefaultsForMissingKeys)
{
    // Expected values come from peoplevelocity.lua plus each reader's defaults for the keys it
    // leaves out.
    Run("level/peoplevelocity.lua");
    const PeopleVelocities& v = mReceiver.velocities;
    struct Case
    {
        const char* who;
        TVec3 actual;
        TVec3 expected;
    };
    // An unknown kind, the last case, falls back to (200, 200, 1).
    const CustomerVelocities& customers = CustomerVelocities::Instance();
    const Case cases[] = {
        {"Jade", v.GetJadeVelocity(), TVec3(350, 250, 1)},
        {"Janitor", v.GetJanitorVelocity(), TVec3(300, 100, 1)},
        {"FoodHelper", v.GetFoodHelperVelocity(), TVec3(300, 300, 1)},
        {"MassageHelper", v.GetMassageHelperVelocity(), TVec3(300, 300, 1)},
        {"CustomerHippie", customers.GetVelocity("CustomerHippie"), TVec3(150, 200, 1)},
        {"CustomerOldMan", customers.GetVelocity("CustomerOldMan"), TVec3(90, 80, 1)},
        {"CustomerBusinessman", customers.GetVelocity("CustomerBusinessman"), TVec3(200, 200, 1)},
        {"not a kind", customers.GetVelocity("CustomerNobody"), TVec3(200, 200, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        EXPECT_FLOAT_EQ(c.actual.x, c.expected.x);
        EXPECT_FLOAT_EQ(c.actual.y, c.expected.y);
        EXPECT_FLOAT_EQ(c.actual.z, c.expected.z);
    }
    // Expected Jade speed factors for states 0 to 4; state -1 lies outside and must read 0.
    const float factors[] = {0.0f, 0.1f, 0.0f, 0.3f, 0.0f};
    for (int32_t state = -1; state <= 4; ++state)
        EXPECT_FLOAT_EQ(v.GetJadeSpeedFactor(state), state < 0 ? 0.0f : factors[state])
            << "state " << state;
}

// A walker without a sane speed would never arrive: the default, with a log line.
TEST_F(LevelDataScriptsTest, SpeedsThatAreNoNumberOrNotPositiveTakeTheDefault)
{
    // Jade's x is NaN and y negative, so both take the worker default; Janitor's x of 1e30 is
    // refused even though it fits a float, while y 120 is kept; the hippie's minus infinity and
    // zero both fall back to the customer default.
    mEngine.WindowScript().DoLuaString(
        "SetWorkersVelocity { Jade = { x = 0/0, y = -5 }, Janitor = { x = 1e30, y = 120 } }\n"
        "SetCustomersVelocity { CustomerHippie = { x = -1/0, y = 0 } }");
    const PeopleVelocities& v = mReceiver.velocities;
    const float worker = PeopleVelocities::kDefaultWorkerSpeed;
    const float customer = CustomerVelocities::kDefaultSpeed;
    EXPECT_EQ(v.GetJadeVelocity(), TVec3(worker, worker, 1));
    EXPECT_EQ(v.GetJanitorVelocity(), TVec3(worker, 120, 1));
    EXPECT_EQ(CustomerVelocities::Instance().GetVelocity("CustomerHippie"),
              TVec3(customer, customer, 1));
    // Each refused component is named by file, walker and axis; only these four lines are looked
    // for.
    const std::string log = mEngine.Log();
    for (const char* where :
         {"level/peoplevelocity.lua: Jade: x = ", "level/peoplevelocity.lua: Jade: y = ",
          "level/peoplevelocity.lua: Janitor: x = ",
          "level/peoplevelocity.lua: CustomerHippie: y = "})
        EXPECT_NE(log.find(where), std::string::npos) << where;
}

} // namespace
} // namespace YOLT::Velmora
