/*
 * Tests StationFoodTable: a worker brews cups on it, and the player drags the cups onto customers.
 * SetUp starts a FurnishingScene with the cup picture and sets the FoodTable base configuration to
 * 1000 ms and 4 cups. Only then does it create the table by script. TearDown resets that singleton
 * table so later tests get the defaults again. Brew dispatches WorkerArrived from a
 * TestWorkerDouble and runs until cups appear. DropAt imitates a drag, and the tests read each
 * result from the customer's hearts, the table's cups and state, and the message trace.
 */
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/entity/DraggableEntity.h"
#include "game/spa/customers/states/StateCustomerServing.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/food/Food.h"
#include "game/spa/food/StationFoodTable.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/workers/FoodHelper.h"
#include "tests/game/spa/ambient/FurnishingScene.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

// Cups of 20 x 24; the table (100 x 100, the scene's picture) stands at (400, 300) and
// brews 4 cups in 1000 ms.
class FoodTableTest : public EngineStateTest
{
protected:
    // The cup size matches the picture added in SetUp. It is used for cup places and for the
    // register slack.
    static constexpr int kCupWidth = 20;
    static constexpr int kCupHeight = 24;

    void SetUp() override
    {
        mScene.AddContent("common/stations/foodtable/tea_1.png",
                          FurnishingScene::PicturePng(kCupWidth, kCupHeight));
        ASSERT_TRUE(mScene.Start());
        mScene.AddAsset("common/stations/foodtable/tea_1.png");
        // This is set before the script creates the table, which then reports a batch size of 4.
        StationConfiguration tea;
        tea.baseSetupTime = 1000;
        tea.baseCapacity = 4;
        StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::FoodTable, tea);
        mScene.RunScript("StationFoodTable{EntityName = 'tea', node = 5, dispY = 0, "
                         "UpgradeState = '1'}");
        // KindCast gives null if the entity is missing or not a food table, which the assert
        // catches.
        mTable = Core::KindCast<StationFoodTable>(mScene.FindEntity("tea"));
        ASSERT_NE(mTable, nullptr);
    }

    void TearDown() override { StationConfigurationTable::Instance().Reset(); }

    BaseLevel& Level() { return mScene.Level(); }

    // A worker double brews a batch; true once the cups stand on the table.
    bool Brew()
    {
        auto* worker = AddDouble<TestWorkerDouble>(Level());
        Level().GetDispatcher().DispatchMsg(0, worker, mTable,
                                            ToNumber(StationMessage::WorkerArrived));
        // RunUntil returns false if no cup stands on the table before the limit of 400.
        return mScene.Customers().RunUntil([this] { return mTable->GetCupsLeft() > 0; }, 400);
    }

    // The middle of the customer's figure on the screen.
    static TVec2 FigureMiddle(Customer& customer)
    {
        // Measured through the parent's world matrix, in the same space the cup is dropped in.
        const TRect figure = customer.GetFigureBounds(customer.GetParentWorldMatrix());
        return TVec2(static_cast<float>(figure.left + figure.right) / 2.0f,
                     static_cast<float>(figure.top + figure.bottom) / 2.0f);
    }

    // Picks the cup up, puts its middle at where and lets it go.
    static void DropAt(Food& cup, const TVec2& where)
    {
        const TVec3 start = cup.GetPosition();
        // The cup is grabbed at its own position, then moved and released at where.
        cup.BeginDrag(TVec2(start.x, start.y));
        cup.SetPosition(TVec3(where.x, where.y, 1.0f));
        cup.EndDrag(where);
    }

    // Whether entity (not read: it may be gone) is in the main layer.
    bool InLevel(const Core::Entity* entity)
    {
        // Only direct children of the main layer are compared, by pointer.
        const Core::Entity& layer = Level().GetMainLayer();
        for (size_t i = 0; i < layer.GetChildCount(); ++i) {
            if (layer.GetChild(i) == entity)
                return true;
        }
        return false;
    }

    CustomerTestDouble& CustomerAt(float x, float y)
    {
        CustomerTestDouble& customer = mScene.Customers().AddCustomer();
        customer.SetPosition(TVec3(x, y, 0.0f));
        customer.SetZLayer(static_cast<int32_t>(y) + 1); // as her walk there left it
        return customer;
    }

    FurnishingScene mScene;
    StationFoodTable* mTable = nullptr;
};

TEST_F(FoodTableTest, ANewTableWaitsForTeaAndIsTheLevelsFoodTable)
{
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationWaitingSetup::Instance()));
    EXPECT_EQ(Level().GetFoodTable(), mTable);
    EXPECT_EQ(mTable->GetCupsLeft(), 0);
    EXPECT_TRUE(mTable->GetCups().empty());
    EXPECT_TRUE(mTable->IsWorkerOperated());
    EXPECT_FALSE(mTable->StartsWithWorkerOnly());
    EXPECT_FALSE(mTable->ServesCustomer());
    EXPECT_EQ(mTable->GetBatchSize(), 4);
}

TEST_F(FoodTableTest, TheWorkerPoursForATenthOfTheBrewingAndTheCupsStandInTwoColumns)
{
    auto* worker = AddDouble<TestWorkerDouble>(Level());
    // Index taken before the dispatch, so TraceSince returns only this brew's messages.
    const size_t start = mScene.Harness().GetTrace().size();
    Level().GetDispatcher().DispatchMsg(0, worker, mTable, ToNumber(StationMessage::WorkerArrived));
    ASSERT_TRUE(mScene.Customers().RunUntil([this] { return mTable->GetCupsLeft() > 0; }, 400));
    const std::vector<std::string> trace = mScene.Customers().TraceSince(start);
    std::vector<std::string> sent;
    std::vector<uint32_t> times;
    for (const std::string& line : trace) {
        // Each trace line is "<time> <rest>". The number before the first space is parsed as the
        // time.
        times.push_back(static_cast<uint32_t>(std::stoul(line.substr(0, line.find(' ')))));
        sent.push_back(line.substr(line.find(' ') + 1));
    }
    // The numbered message 4 is sent twice: once delayed (index 3) and once after CycleFinished
    // (index 5).
    ASSERT_EQ(sent, (std::vector<std::string>{"WorkerArrived TestWorker StationFoodTable",
                                              "2 StationFoodTable TestWorker",
                                              "5 StationFoodTable TestWorker",
                                              "4 StationFoodTable TestWorker",
                                              "CycleFinished StationFoodTable StationFoodTable",
                                              "4 StationFoodTable TestWorker"}));
    // The delayed one comes after a tenth of the brewing time (within one update).
    EXPECT_GE(times[3] - times[0], 100u);
    // A tenth of the 1000 ms brewing is 100 ms. The 8 ms on top is the allowance written into this
    // check.
    EXPECT_LE(times[3] - times[0], 100u + 8u);
    // The second message 4 cannot come before the whole 1000 ms brewing.
    EXPECT_GE(times[5] - times[0], 1000u);
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationIdle::Instance()));

    // Base point: 1.3 table widths right of the foot, 0.4 table heights above it.
    const float bx = 400.0f + 130.0f;
    // So bx = 400 + 1.3 x 100 = 530 and by = 300 - 0.4 x 100 = 260.
    const float by = 300.0f - 40.0f;
    // low = 260 - 12 + 10 = 258, and high = 258 - 24 x 0.5 = 246.
    const float low = by - kCupHeight / 2 + 10.0f;
    const float high = low - kCupHeight * 0.5f;
    struct Place
    {
        float x, y;
        int32_t zBelowTable;
    };
    // The lower row is at x 530 and 510. The upper row is shifted 6 pixels right, to 536 and 516,
    // with a z order one less than the table's.
    const Place places[] = {{bx, low, 0},
                            {bx - kCupWidth, low, 0},
                            {bx + kCupWidth * 0.3f, high, 1},
                            {bx - kCupWidth + kCupWidth * 0.3f, high, 1}};
    const std::vector<Food*> cups = mTable->GetCups();
    ASSERT_EQ(cups.size(), 4u);
    EXPECT_EQ(mTable->GetCupsLeft(), 4);
    for (size_t i = 0; i < cups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(cups[i]->GetPosition().x, places[i].x);
        EXPECT_FLOAT_EQ(cups[i]->GetPosition().y, places[i].y);
        EXPECT_EQ(cups[i]->GetZOrder(), mTable->GetZOrder() - places[i].zBelowTable);
        // Cups are children of the main layer, not of the table.
        EXPECT_EQ(cups[i]->GetParent(), &Level().GetMainLayer());
    }
}

TEST_F(FoodTableTest, ACupGoesToTheCustomerInFrontAndTheLastOneAsksForMoreTea)
{
    ASSERT_TRUE(Brew());
    // Behind stands at y 200 (z layer 201) and front at y 215 (z layer 216). The higher z layer
    // makes front the one in front.
    CustomerTestDouble& behind = CustomerAt(200.0f, 200.0f);
    CustomerTestDouble& front = CustomerAt(210.0f, 215.0f);
    // Both doubles are expected to start with this many hearts.
    const int32_t hearts = front.GetHearts();
    std::vector<Food*> cups = mTable->GetCups();
    ASSERT_EQ(cups.size(), 4u);
    // Between the two figures, which overlap there.
    const TVec2 middle = FigureMiddle(behind);
    const TVec2 other = FigureMiddle(front);
    // Halfway between the two figure middles, where both figures cover the drop point.
    DropAt(*cups[0], TVec2((middle.x + other.x) / 2.0f, (middle.y + other.y) / 2.0f));
    EXPECT_EQ(front.GetHearts(), hearts + 1);
    EXPECT_EQ(behind.GetHearts(), hearts);
    EXPECT_EQ(mTable->GetCupsLeft(), 3);
    EXPECT_EQ(mTable->GetCups().size(), 3u);
    // The given cup leaves the level only on the next update, not during the drop.
    mScene.Harness().RunUpdates(1);
    EXPECT_FALSE(InLevel(cups[0])) << "out of the level";

    const size_t start = mScene.Harness().GetTrace().size();
    for (size_t i = 1; i < cups.size(); ++i)
        DropAt(*cups[i], FigureMiddle(behind));
    EXPECT_EQ(mTable->GetCupsLeft(), 0);
    EXPECT_TRUE(mTable->GetCups().empty());
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationWaitingSetup::Instance()));
    for (const std::string& line : mScene.Customers().TraceSince(start))
        EXPECT_EQ(line.find("StationFoodTable"), std::string::npos) << "no FoodHelper to call";
}

TEST_F(FoodTableTest, ACustomerWhoCannotTakeFoodOrIsMissedSendsTheCupBack)
{
    ASSERT_TRUE(Brew());
    // These stations stand for the served cases. Only the changing room out lets a served customer
    // take food.
    Testing::StationDouble& massage =
        mScene.Customers().AddStation(StationKind::MassageTable, TVec3(600, 500, 0));
    Testing::StationDouble& out =
        mScene.Customers().AddStation(StationKind::ChangingRoomOut, TVec3(700, 500, 0));
    struct Case
    {
        const char* what;
        Core::State<Customer>* state;
        Station* station;
        bool takes;
    };
    // A null state leaves the customer in her starting state, which takes the cup.
    const Case cases[] = {
        {"waiting", nullptr, nullptr, true},
        {"walking", &StateCustomerWalking::Instance(), nullptr, false},
        {"served on the massage table", &StateCustomerServing::Instance(), &massage, false},
        {"served in the changing room out", &StateCustomerServing::Instance(), &out, true},
    };
    // Customers stand 150 apart, so a drop hits only the current case's customer.
    float x = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerTestDouble& customer = CustomerAt(x, 560.0f);
        x += 150.0f;
        customer.SetStation(c.station);
        if (c.state != nullptr)
            customer.GetStateMachine().ChangeState(c.state);
        // Always the front cup, because cups that were taken have left the list.
        Food* cup = mTable->GetCups().front();
        const TVec3 place = cup->GetPosition();
        const int32_t left = mTable->GetCupsLeft();
        const int32_t hearts = customer.GetHearts();
        DropAt(*cup, FigureMiddle(customer));
        EXPECT_EQ(customer.GetHearts(), c.takes ? hearts + 1 : hearts);
        EXPECT_EQ(mTable->GetCupsLeft(), c.takes ? left - 1 : left);
        if (!c.takes) {
            EXPECT_EQ(cup->GetPosition().x, place.x) << "back in its place";
            EXPECT_EQ(cup->GetPosition().y, place.y);
        }
        // Removing the customer and running one update clears her away before the next case.
        Level().RemoveEntity(&customer);
        mScene.Harness().RunUpdates(1);
    }
    // Nobody under the cup.
    Food* cup = mTable->GetCups().front();
    const TVec3 place = cup->GetPosition();
    // The point (20, 20) has nobody under it, so the cup returns to its place.
    DropAt(*cup, TVec2(20.0f, 20.0f));
    EXPECT_EQ(cup->GetPosition().x, place.x);
    EXPECT_EQ(cup->GetPosition().y, place.y);
}

TEST_F(FoodTableTest, AtTheRegisterTheCupMustLieWithinHerFigureWithSlackSideways)
{
    ASSERT_TRUE(Brew());
    // At the cash register the drop must satisfy the stricter fit. The last case shows the same
    // drop works away from it.
    Testing::StationDouble& register_ =
        mScene.Customers().AddStation(StationKind::CashRegister, TVec3(600, 500, 0));
    struct Case
    {
        const char* what;
        bool atRegister;
        float dx; // the cup's middle from her figure's right edge (0: her middle)
        float dy; // the cup's top from her figure's top (0: her middle)
        bool takes;
    };
    // The cup's box is 4 pixels wide once its rim is taken off (20 - 2 x 8).
    const Case cases[] = {
        {"in the middle", true, 0, 0, true},
        {"3 pixels past her side: within the slack", true, 3, 0, true},
        {"sticking out above her head", true, 0, -7, false},
        {"sticking out above her head, elsewhere", false, 0, -7, true},
    };
    float x = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerTestDouble& customer = CustomerAt(x, 560.0f);
        x += 150.0f;
        customer.SetStation(c.atRegister ? &register_ : nullptr);
        const TRect figure = customer.GetFigureBounds(customer.GetParentWorldMatrix());
        TVec2 where = FigureMiddle(customer);
        if (c.dx != 0)
            where.x = static_cast<float>(figure.right) + c.dx;
        if (c.dy != 0)
            where.y = static_cast<float>(figure.top) + c.dy + kCupHeight / 2.0f;
        Food* cup = mTable->GetCups().front();
        const int32_t hearts = customer.GetHearts();
        DropAt(*cup, where);
        EXPECT_EQ(customer.GetHearts(), c.takes ? hearts + 1 : hearts);
        Level().RemoveEntity(&customer);
        mScene.Harness().RunUpdates(1);
    }
}

TEST_F(FoodTableTest, AResetTableRemovesItsCupsAndWaitsForTea)
{
    ASSERT_TRUE(Brew());
    const std::vector<Food*> cups = mTable->GetCups();
    ASSERT_EQ(cups.size(), 4u);
    const size_t entities = mScene.GetMainLayerCount();
    // Reset drops the worker and the cups. The four cup entities leave the main layer on the next
    // update.
    mTable->Reset();
    mScene.Harness().RunUpdates(1);
    EXPECT_EQ(mScene.GetMainLayerCount(), entities - 4);
    EXPECT_TRUE(mTable->GetCups().empty());
    EXPECT_EQ(mTable->GetCupsLeft(), 0);
    EXPECT_EQ(mTable->GetWorker(), nullptr);
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationWaitingSetup::Instance()));
    EXPECT_TRUE(Brew()) << "a new batch";
}

TEST_F(FoodTableTest, AClickCallsTheHeroineOnlyWithoutAFoodHelper)
{
    auto* jade = AddDouble<JadeDouble>(Level());
    // The table's foot is at (400, 300) and its picture is 100 high, so (400, 250) is the middle
    // of the table.
    const TPoint onTable(400, 250);
    mScene.Harness().MouseMove(onTable);
    EXPECT_TRUE(mTable->IsHighlightShown());
    mScene.Harness().MouseDown(onTable);
    mScene.Harness().MouseUp(onTable);
    // Without a FoodHelper, the click sends Jade exactly one message, with value 0.
    EXPECT_EQ(jade->received, std::vector<int32_t>{0});

    // A FoodHelper brews: nobody can be called and the table never glows.
    jade->received.clear();
    // Once a FoodHelper is set, CanCallWorker turns false, the hover shows no highlight, and
    // clicks send nothing.
    Level().SetFoodHelper(std::make_unique<FoodHelper>(&Level()));
    EXPECT_FALSE(mTable->CanCallWorker());
    mScene.Harness().MouseMove(onTable);
    EXPECT_FALSE(mTable->IsHighlightShown());
    mScene.Harness().MouseDown(onTable);
    mScene.Harness().MouseUp(onTable);
    EXPECT_TRUE(jade->received.empty());
}

TEST_F(FoodTableTest, TheFoodHelperBrewsLeavesAndComesBackForTheNextBatch)
{
    Level().SetFoodHelper(std::make_unique<FoodHelper>(&Level()));
    FoodHelper* helper = Level().GetFoodHelper();
    ASSERT_NE(helper, nullptr);
    // Without any dispatch, the helper brews a full batch of 4 within the limit.
    ASSERT_TRUE(mScene.Customers().RunUntil([this] { return mTable->GetCupsLeft() == 4; }, 3000));
    // She left while the tea brewed: leaving told the table, which forgot her.
    EXPECT_EQ(mTable->GetWorker(), nullptr);

    CustomerTestDouble& customer = CustomerAt(150.0f, 560.0f);
    const size_t start = mScene.Harness().GetTrace().size();
    // All four cups go to one customer, which empties the table.
    for (Food* cup : mTable->GetCups())
        DropAt(*cup, FigureMiddle(customer));
    EXPECT_EQ(mTable->GetCupsLeft(), 0);
    const std::vector<std::string> trace = mScene.Customers().TraceSince(start);
    bool called = false;
    for (const std::string& line : trace)
        called = called || line.find(" Called StationFoodTable FoodHelper") != std::string::npos;
    EXPECT_TRUE(called) << "the empty table calls her";
    // After the call she brews another full batch.
    EXPECT_TRUE(mScene.Customers().RunUntil([this] { return mTable->GetCupsLeft() == 4; }, 3000));
}

} // namespace
} // namespace YOLT::Velmora
