/*
 * Tests EntityRegistry, which maps constructor names to creator functions and publishes them as
 * Lua globals. Each global calls its creator with the script's table. The two creators append
 * their kind and EntityName to gBuilt, which each test clears, so the tests read from it what
 * scripts built. Registration refuses duplicates, empty names and null creators, and exposure runs
 * once per Lua state and registry.
 */
#include "game/core/entity/EntityRegistry.h"

#include "engine/script/TLuaTable.h"
#include "tests/support/ScriptTestSupport.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using YOLT::Core::EntityRegistry;

// Shared by both creators and cleared in SetUp.
std::vector<std::string> gBuilt;

void BuildShower(TLuaTable* properties)
{
    gBuilt.push_back("shower " + std::string(properties->GetString("EntityName").CStr()));
}

void BuildRadio(TLuaTable* properties)
{
    gBuilt.push_back("radio " + std::string(properties->GetString("EntityName").CStr()));
}

class EntityRegistryTest : public ScriptStateTest
{
protected:
    void SetUp() override
    {
        ScriptStateTest::SetUp();
        gBuilt.clear();
    }

    EntityRegistry mRegistry;
};

TEST_F(EntityRegistryTest, ANameRegisteredTwiceKeepsItsFirstCreator)
{
    EXPECT_TRUE(mRegistry.Register("StationShower", &BuildShower));
    EXPECT_FALSE(mRegistry.Register("StationShower", &BuildRadio));
    // An empty name and a null creator are refused too, so only the first shower counts.
    EXPECT_FALSE(mRegistry.Register("", &BuildRadio));
    EXPECT_FALSE(mRegistry.Register("StationRadio", nullptr));
    EXPECT_EQ(mRegistry.Find("StationShower"), &BuildShower);
    EXPECT_EQ(mRegistry.Find("StationRadio"), nullptr);
    EXPECT_EQ(mRegistry.GetCount(), 1u);
    EXPECT_EQ(CountInLog("entity: constructor \"StationShower\" is registered already"), 1)
        << Log();
    EXPECT_EQ(CountInLog("entity: constructor \"\" refused"), 1) << Log();
}

TEST_F(EntityRegistryTest, ScriptsBuildEntitiesThroughTheExposedConstructors)
{
    mRegistry.Register("StationShower", &BuildShower);
    mRegistry.Register("StationRadio", &BuildRadio);
    ASSERT_TRUE(mRegistry.ExposeToLua(L));
    EXPECT_TRUE(mRegistry.IsExposedTo(L));
    Run(L, "answer = StationShower{EntityName = 'a'}; StationRadio{EntityName = 'b'}; "
           "StationShower()");
    // A call without a table still reaches the creator, with an empty name.
    EXPECT_EQ(gBuilt, std::vector<std::string>({"shower a", "radio b", "shower "}));
    EXPECT_EQ(GlobalString(L, "answer"), "(nil)"); // no results
}

TEST_F(EntityRegistryTest, ExposureRunsOncePerStateAndNotForAnEmptyRegistry)
{
    EXPECT_FALSE(mRegistry.ExposeToLua(L));
    EXPECT_FALSE(mRegistry.IsExposedTo(L));
    EXPECT_FALSE(mRegistry.ExposeToLua(nullptr));

    mRegistry.Register("StationShower", &BuildShower);
    ASSERT_TRUE(mRegistry.ExposeToLua(L));
    // Removing the global does not let a second exposure run, because the state stays marked; the
    // call then fails.
    Run(L, "StationShower = nil");
    EXPECT_FALSE(mRegistry.ExposeToLua(L)); // exposed already: left alone
    EXPECT_EQ(RunError(L, "StationShower{}").empty(), false);

    EntityRegistry other; // another registry's mark is its own
    other.Register("StationRadio", &BuildRadio);
    EXPECT_TRUE(other.ExposeToLua(L));
}

TEST_F(EntityRegistryTest, ExposureGoesToTheWindowScript)
{
    mRegistry.Register("StationShower", &BuildShower);
    // Without arguments the window script's state is used, and that state does not exist before
    // the engine starts.
    EXPECT_FALSE(mRegistry.ExposeToLua()); // no window script yet

    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(mRegistry.ExposeToLua());
    Run(engine.WindowScript().GetState(), "StationShower{EntityName = 'w'}");
    EXPECT_EQ(gBuilt, std::vector<std::string>({"shower w"}));
}

} // namespace
