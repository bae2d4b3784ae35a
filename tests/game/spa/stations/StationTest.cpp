/*
 * Checks the station base through a double of any kind. It covers values derived from the
 * configuration table and the upgrade state, picture names and loading, placement from a graph
 * node and a Lua table, clicks and mouse highlight that call Jade, and the table of station kinds.
 * Each case adds a fresh TraitStationDouble to the fixture's level and removes it again. Cases
 * therefore share only the level and the singleton configuration table, which the first test
 * resets for every case.
 */
#include "game/spa/stations/Station.h"

#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/rules/StationKinds.h"
#include "game/spa/stations/states/StateStationPostWork.h"
#include "tests/game/spa/stations/StationLevelTest.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

class StationTest : public StationLevelTest
{
protected:
    // Supplies picture contents by path. Shower picture 1 is the one a new station loads; its 10
    // clear columns of 40 make x 0..9 transparent, which the click test relies on. Picture 2 has
    // another size, so a change of picture shows in the texture size.
    std::vector<std::pair<std::string, std::string>> Pictures() const override
    {
        // 40 x 30, its left quarter transparent.
        return {{"common/stations/shower/1.png", PicturePng(40, 30, 10)},
                {"common/stations/shower/2.png", PicturePng(50, 20)}};
    }
};

TEST_F(StationTest, DerivedValuesFollowTheConfigurationAndTheUpgradeState)
{
    // One row per configuration: the base values, the two upgrade levels set for the configured
    // class, the station's upgrade state and the six values expected back.
    struct Case
    {
        const char* name;
        StationClass configured;
        StationKind kind;
        StationConfiguration base;
        // Fields read as time factor, relaxation, price, patience, capacity, as the first row
        // shows: 1800 × (1 − 0.25) = 1350, 1000 × 0.75 = 750, 10 × (1 + 0.5) = 15, 4 + 2 = 6.
        StationUpgradeLevel u0, u1;
        // Judging by the rows, state 2 counts level 0 only, states 3 and 5 count both levels, and
        // states 1 and −1 count none.
        int32_t state;
        uint32_t workingTime, setupTime;
        float price, relaxation;
        int32_t patience;
        int32_t capacity;
    };
    StationConfiguration timed;
    timed.baseWorkingTime = 1800;
    timed.baseSetupTime = 1000;
    timed.basePrice = 10.0f;
    timed.basePatienceIncrement = 4;
    timed.baseCapacity = 3;
    StationConfiguration relaxing;
    relaxing.baseRelaxationFactor = 0.2f;
    const StationClass jacuzzi = StationClass::Jacuzzi;
    const StationClass room = StationClass::ChangingRoomIn;
    // The jacuzzi rows expect capacity 0 though the base gives 3, and the changing-room row
    // expects price 0 though the base gives 10. In the state 5 row, patience is 4 + 1 + 2 = 7 and
    // capacity 3 + 1 + 2 = 6.
    const Case cases[] = {
        {"one upgrade of 0.25",
         jacuzzi,
         StationKind::Jacuzzi,
         timed,
         {0.25f, 0, 0.5f, 2, 0},
         {},
         2,
         1350,
         750,
         15.0f,
         1.0f,
         6,
         0},
        {"0.6 + 0.6: negative factor, full time",
         jacuzzi,
         StationKind::Jacuzzi,
         timed,
         {0.6f, 0, 0, 0, 0},
         {0.6f, 0, 0, 0, 0},
         3,
         1800,
         1000,
         10.0f,
         1.0f,
         4,
         0},
        {"0.5 + 0.5: no time at all",
         jacuzzi,
         StationKind::Jacuzzi,
         timed,
         {0.5f, 0, 0, 0, 0},
         {0.5f, 0, 0, 0, 0},
         3,
         0,
         0,
         10.0f,
         1.0f,
         4,
         0},
        {"state 1 counts no upgrade",
         jacuzzi,
         StationKind::Jacuzzi,
         timed,
         {0.25f, 0, 1, 1, 0},
         {},
         1,
         1800,
         1000,
         10.0f,
         1.0f,
         4,
         0},
        {"state -1 counts no upgrade",
         jacuzzi,
         StationKind::Jacuzzi,
         timed,
         {0.25f, 0, 1, 1, 0},
         {},
         -1,
         1800,
         1000,
         10.0f,
         1.0f,
         4,
         0},
        {"state 5 counts the two levels only",
         room,
         StationKind::ChangingRoomIn,
         timed,
         {0, 0, 0, 1, 1},
         {0, 0, 0, 2, 2},
         5,
         1800,
         1000,
         0.0f,
         1.0f,
         7,
         6},
        {"relaxation adds the base",
         StationClass::Incense,
         StationKind::Incense,
         relaxing,
         {0, 0.1f, 0, 0, 0},
         {},
         2,
         5000,
         0,
         0.0f,
         1.3f,
         0,
         0},
        {"a kind without configuration",
         jacuzzi,
         StationKind::WaitingChair,
         timed,
         {0.25f, 0, 0, 0, 0},
         {},
         2,
         0,
         0,
         0.0f,
         1.0f,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationConfigurationTable& table = StationConfigurationTable::Instance();
        // The table is a singleton, so it is reset before every case to keep an earlier case's
        // classes and levels out.
        table.Reset();
        // Only the incense row also gets a base working time of 5000, expected back unchanged
        // because its upgrade level has no time factor. Its relaxation is 1 + 0.2 + 0.1 = 1.3.
        if (c.kind != StationKind::Incense)
            table.SetBaseConfiguration(c.configured, c.base);
        else
            table.SetBaseConfiguration(c.configured, [&] {
                StationConfiguration incense = c.base;
                incense.baseWorkingTime = 5000;
                return incense;
            }());
        table.SetUpgradeLevel(c.configured, 0, c.u0);
        table.SetUpgradeLevel(c.configured, 1, c.u1);
        // The last row configures the Jacuzzi class but adds a WaitingChair, so every value is
        // expected as 0 except relaxation, which stays 1.
        TraitStationDouble* station = AddTraitStation(c.kind);
        station->SetUpgradeState(c.state);
        EXPECT_EQ(station->GetWorkingTime(), c.workingTime);
        EXPECT_EQ(station->GetSetupTime(), c.setupTime);
        EXPECT_FLOAT_EQ(station->GetPrice(), c.price);
        EXPECT_FLOAT_EQ(station->GetRelaxation(), c.relaxation);
        EXPECT_EQ(station->GetPatienceIncrement(), c.patience);
        EXPECT_EQ(station->GetCapacity(), c.capacity);
        mLevel->RemoveEntity(station);
    }
}

TEST_F(StationTest, PictureNamesFollowTheUpgradeStateAndTheVariant)
{
    struct Case
    {
        StationKind kind;
        int32_t state;
        const char* variant;
        const char* part;
        const char* name;
    };
    // State −1 names picture 0, states 0 and 1 both name picture 1, and higher states name their
    // own number; a variant follows an underscore.
    const Case cases[] = {
        {StationKind::Shower, -1, "", "", "common/stations/shower/0"},
        {StationKind::Shower, 0, "", "", "common/stations/shower/1"},
        {StationKind::Shower, 1, "", "", "common/stations/shower/1"},
        {StationKind::Shower, 3, "", "", "common/stations/shower/3"},
        {StationKind::Jacuzzi, 2, "empty", "", "common/stations/jacuzzi/2_empty"},
        {StationKind::ChangingRoomIn, 1, "robes_3", "", "common/stations/changingroomin/1_robes_3"},
        // A part ignores the variant; the double's animation state is empty.
        {StationKind::ChangingRoomIn, 2, "robes_3", "door",
         "common/stations/changingroomin/2_door_"},
    };
    for (const Case& c : cases) {
        TraitStationDouble* station = AddTraitStation(c.kind);
        station->SetUpgradeState(c.state);
        station->SetVariant(c.variant);
        EXPECT_EQ(std::string(station->GetPictureName(c.part).CStr()), c.name);
        mLevel->RemoveEntity(station);
    }
}

TEST_F(StationTest, UpgradeLevelsPickTheirPicturesAndClearTheVariant)
{
    TraitStationDouble* station = AddTraitStation(StationKind::Shower);
    // A new shower loads picture 1, whose PNG is 40 wide.
    EXPECT_EQ(std::string(station->GetLoadedPictureName().CStr()), "common/stations/shower/1");
    EXPECT_EQ(station->GetTextureWidth(), 40);
    station->SetVariant("empty");
    // Moving to state 2 loads picture 2 (50 × 20) and empties the variant set just before.
    station->SetUpgradeState(2);
    EXPECT_EQ(std::string(station->GetLoadedPictureName().CStr()), "common/stations/shower/2");
    EXPECT_EQ(std::string(station->GetVariant().CStr()), "");
    EXPECT_EQ(station->GetTextureWidth(), 50);
    EXPECT_EQ(station->GetTextureHeight(), 20);
    // The glow of the picture is ready and hidden.
    EXPECT_NE(station->GetHighlightSprite()->GetTexture(), nullptr);
    EXPECT_FALSE(station->IsHighlightShown());
}

TEST_F(StationTest, ThePlaceComesFromTheNodeAndThePictureSize)
{
    struct Case
    {
        const char* table;
        bool placed;
        float x, y;
        TVec3 workerSpot;
    };
    // Expected position: x = node x + width × dispX, y = node y + height × dispY. For the second
    // row: 400 + 40 × −0.5 = 380 and 500 − 30 = 470, with node 2.7 landing on node 2. The worker
    // spot is the node itself.
    const Case cases[] = {
        // Node 2 is at (400, 500); the picture is 40 x 30; "dispY" defaults to 1.
        {"{node = 2}", true, 400.0f, 530.0f, TVec3(400.0f, 500.0f, 0.0f)},
        {"{node = 2.7, dispX = -0.5, dispY = -1}", true, 380.0f, 470.0f,
         TVec3(400.0f, 500.0f, 0.0f)},
        {"{node = 4, dispY = 0}", true, 200.0f, 300.0f, TVec3(200.0f, 300.0f, 0.0f)},
        // A node the graph does not have, or a displacement that is no sane number: the
        // station is not placed (logged), and its creator refuses it.
        {"{node = 99}", false, 0.0f, 0.0f, TVec3(0.0f, 0.0f, 0.0f)},
        {"{node = 2, dispX = 1e30}", false, 0.0f, 0.0f, TVec3(400.0f, 500.0f, 0.0f)},
        {"{node = 2, dispY = 0/0}", false, 0.0f, 0.0f, TVec3(400.0f, 500.0f, 0.0f)},
        {"{node = 2, dispY = -1/0}", false, 0.0f, 0.0f, TVec3(400.0f, 500.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TraitStationDouble* station = AddTraitStation(StationKind::Shower);
        // In the rejected rows the position stays at (0, 0); the worker spot still gets node 2's
        // coordinates, and only the unknown node 99 leaves it at zero.
        station->LoadFromTable(*ScriptTable(c.table));
        EXPECT_EQ(station->IsPlaced(), c.placed);
        EXPECT_FLOAT_EQ(station->GetPosition().x, c.x);
        EXPECT_FLOAT_EQ(station->GetPosition().y, c.y);
        EXPECT_FLOAT_EQ(station->GetWorkerSpot().x, c.workerSpot.x);
        EXPECT_FLOAT_EQ(station->GetWorkerSpot().y, c.workerSpot.y);
        mLevel->RemoveEntity(station);
    }
}

TEST_F(StationTest, AClickCallsJadeOnlyWhenTheStationMayCallAWorker)
{
    // Jade, a worker and a customer are added once and reused by every case.
    auto* jade = AddDouble<JadeDouble>(*mLevel);
    auto* worker = AddDouble<TestWorkerDouble>(*mLevel);
    auto* customer = AddDouble<TestCustomerDouble>(*mLevel);
    struct Case
    {
        const char* name;
        bool withWorker;
        bool postWork;
        bool onThePicture;
        bool called;
    };
    const Case cases[] = {
        {"a free station", false, false, true, true},
        {"a transparent pixel is a miss", false, false, false, false},
        {"a station with a worker", true, false, true, false},
        {"a station in post-work", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraitStationDouble* station = AddTraitStation(StationKind::Shower);
        // Anchored at its bottom centre, a station on node 2 with dispY 0 covers x 380..420 and y
        // 470..500.
        station->AnchorAtBottomCentre();
        station->LoadFromTable(*ScriptTable("{node = 2, dispY = 0}"));
        if (c.withWorker)
            station->SetWorker(worker, true);
        if (c.postWork) {
            station->SetCustomer(customer, true);
            station->GetStateMachine().ChangeState(&StateStationPostWork::Instance());
        }
        jade->received.clear();
        // The picture spans x 380..420 (anchored at its bottom centre), the left quarter
        // clear.
        const TPoint point(c.onThePicture ? 410 : 383, 490);
        // x 410 hits the opaque part and x 383 the clear columns 380..389; y 490 is inside the
        // picture in both.
        mHarness.MouseDown(point);
        mHarness.MouseUp(point);
        // A call reaches Jade as one telegram numbered 0.
        EXPECT_EQ(jade->received, c.called ? std::vector<int32_t>{0} : std::vector<int32_t>{});
        // Only SetWorker makes this true; a click alone never does.
        EXPECT_EQ(station->HasWorkerArrived(), c.withWorker);
        mLevel->RemoveEntity(station);
        // One update runs after the removal, before the next case adds its station.
        mHarness.RunUpdates(1);
    }
}

TEST_F(StationTest, HighlightFollowsTheMouseWhileTheStationMayCallAWorker)
{
    TraitStationDouble* station = AddTraitStation(StationKind::Shower);
    station->AnchorAtBottomCentre();
    station->LoadFromTable(*ScriptTable("{node = 2, dispY = 0}"));
    // Same geometry as the click test: (410, 490) is on the opaque part, (100, 100) far off it.
    mHarness.MouseMove(TPoint(410, 490));
    EXPECT_TRUE(station->IsHighlightShown());
    mHarness.MouseMove(TPoint(100, 100));
    EXPECT_FALSE(station->IsHighlightShown());
    // With a worker the station cannot call one: no highlight.
    auto* worker = AddDouble<TestWorkerDouble>(*mLevel);
    station->SetWorker(worker, true);
    mHarness.MouseMove(TPoint(410, 490));
    EXPECT_FALSE(station->IsHighlightShown());
    // Leaves the station without a worker again at the end of the test.
    station->SetWorker(nullptr, false);
}

TEST_F(StationTest, EveryKindHasItsRow)
{
    // For every row, looking up its kind's number finds that very row. Its class name must start
    // with "Station", because rfind at position 0 returns 0 only for a prefix.
    for (const StationKindInfo& info : GetStationKinds()) {
        EXPECT_EQ(FindStationKind(ToNumber(info.kind)), &info);
        EXPECT_EQ(std::string(info.className).rfind("Station", 0), 0u);
    }
    // There are 15 rows, yet 12 and 15 find nothing while 16 finds the restroom row, so the
    // numbers have gaps.
    EXPECT_EQ(GetStationKinds().size(), 15u);
    EXPECT_EQ(FindStationKind(12), nullptr);
    EXPECT_EQ(FindStationKind(15), nullptr);
    EXPECT_EQ(FindStationKind(-1), nullptr);
    EXPECT_STREQ(FindStationKind(16)->folder, "restroom");
}

} // namespace
} // namespace YOLT::Velmora
