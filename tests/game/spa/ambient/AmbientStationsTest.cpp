/*
 * Tests the incense and radio ambient stations on a harbour FurnishingScene. Each test makes a
 * station from Lua in the window script and places customer doubles around it. A worker double's
 * arrival, sent through the level's dispatcher, then starts the station's work, and the test
 * checks hearts, relaxation, the shared incense stock, the marker and the station's state. SetUp
 * writes base configurations into the StationConfigurationTable singleton and TearDown resets it.
 * The incense's sticks come from the player's stock in GameUserData, which every incense shares.
 */
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/spa/ambient/StationIncense.h"
#include "game/spa/ambient/StationRadio.h"
#include "game/spa/customers/states/StateCustomerWalking.h"
#include "game/spa/decorations/Marker.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationWorking.h"
#include "tests/game/spa/ambient/FurnishingScene.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

// The ambient stations stand at (400, 300) (their pictures are the scene's, 100 x 100)
// in the harbour, whose day outlasts a burning stick.
// Lighting the incense takes 2000 ms and gives one heart; the radio plays for 3000 ms.
class AmbientStationsTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mScene.Start("harbour"));
        StationConfiguration incense;
        incense.baseWorkingTime = 2000;
        incense.basePatienceIncrement = 1;
        incense.baseRelaxationFactor = 0.25f;
        StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::Incense, incense);
        StationConfiguration radio;
        radio.baseWorkingTime = 3000;
        StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::Radio, radio);
    }

    // The configuration table is a singleton that outlives the test, so resetting it keeps these
    // settings out of other tests.
    void TearDown() override { StationConfigurationTable::Instance().Reset(); }

    BaseLevel& Level() { return mScene.Level(); }
    static Core::GameUserData& UserData() { return Core::BaseGame::Instance()->GetUserData(); }

    // Runs call, which has to name its entity "ambient", and returns that main-layer entity cast
    // to Kind. The result is null when no such entity was made.
    template <class Kind> Kind* Create(const std::string& call)
    {
        mScene.RunScript(call);
        return Core::KindCast<Kind>(mScene.FindEntity("ambient"));
    }

    // The stock is set first because the new incense takes its quantity from it: stock 0 gives
    // quantity 0. The text in more is spliced in before the closing brace, so it must start with a
    // comma, as in ", relaxingRadius = 150".
    StationIncense* CreateIncense(int stock, const std::string& more = "")
    {
        UserData().SetIncenseStock(stock);
        return Create<StationIncense>("StationIncense{EntityName = 'ambient', node = 5, "
                                      "dispY = 0, UpgradeState = '1'" +
                                      more + "}");
    }

    CustomerTestDouble& CustomerAt(float x, float y)
    {
        CustomerTestDouble& customer = mScene.Customers().AddCustomer();
        customer.SetPosition(TVec3(x, y, 0.0f));
        return customer;
    }

    // A worker double arrives at station.
    void Arrive(Station& station)
    {
        // A fresh worker double is added for each arrival. The message is handled before Arrive
        // returns, as the state checks right after it show.
        auto* worker = AddDouble<TestWorkerDouble>(Level());
        Level().GetDispatcher().DispatchMsg(0, worker, &station,
                                            ToNumber(StationMessage::WorkerArrived));
    }

    FurnishingScene mScene;
};

TEST_F(AmbientStationsTest, WithoutSticksTheIncenseCannotBeCalledFor)
{
    StationIncense* incense = CreateIncense(0);
    ASSERT_NE(incense, nullptr);
    auto* jade = AddDouble<JadeDouble>(Level());
    EXPECT_EQ(incense->GetQuantity(), 0);
    // The marker shows the number of sticks left, here 0.
    EXPECT_EQ(incense->GetMarker().GetNumber(), 0);
    EXPECT_FALSE(incense->CanCallWorker());
    // A click on the station reaches no worker while CanCallWorker is false.
    mScene.Harness().MouseDown(TPoint(400, 250));
    mScene.Harness().MouseUp(TPoint(400, 250));
    EXPECT_TRUE(jade->received.empty());
    // Without relaxingRadius in the script, the radius is 200.
    EXPECT_EQ(incense->GetRelaxingRadius(), 200.0f);
}

TEST_F(AmbientStationsTest, LightingGivesHeartsWithinTheRadiusToThoseNotWalking)
{
    StationIncense* incense = CreateIncense(3, ", relaxingRadius = 150");
    ASSERT_NE(incense, nullptr);
    EXPECT_EQ(incense->GetRelaxingRadius(), 150.0f);
    struct Case
    {
        const char* what;
        float dx, dy;
        bool walking;
        bool relaxed;
    };
    // Distances from the incense: (30, 20) is about 36 and (0, 149.9) is 149.9. (150, 0) and (90,
    // 120) are both exactly 150, since 8100 + 14400 = 22500, so only distances below the radius
    // count. The walker, only 10 away, is left out because it is walking.
    const Case cases[] = {
        {"near", 30, 20, false, true},
        {"just inside", 0, 149.9f, false, true},
        {"exactly at the radius", 150, 0, false, false},
        {"outside", 90, 120, false, false},
        {"walking past", 10, 0, true, false},
    };
    std::vector<CustomerTestDouble*> customers;
    for (const Case& c : cases) {
        customers.push_back(&CustomerAt(400 + c.dx, 300 + c.dy));
        if (c.walking)
            customers.back()->GetStateMachine().ChangeState(&StateCustomerWalking::Instance());
    }
    // Every double starts with the same hearts, so the first one's count is the baseline for all.
    const int32_t hearts = customers.front()->GetHearts();
    Arrive(*incense);
    EXPECT_TRUE(incense->GetStateMachine().IsInState(StateStationWorking::Instance()));
    for (size_t i = 0; i < customers.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(customers[i]->GetHearts(), cases[i].relaxed ? hearts + 1 : hearts);
        EXPECT_EQ(incense->HasRelaxed(*customers[i]), cases[i].relaxed);
    }
    // One lighting uses one stick: the quantity, the shared stock and the marker all go from 3 to
    // 2.
    EXPECT_EQ(incense->GetQuantity(), 2);
    EXPECT_EQ(UserData().GetIncenseStock(), 2);
    EXPECT_EQ(incense->GetMarker().GetNumber(), 2);
}

TEST_F(AmbientStationsTest, ACustomerDroppedNearbyDuringTheLightingGetsHeartsOnce)
{
    StationIncense* incense = CreateIncense(3);
    ASSERT_NE(incense, nullptr);
    Arrive(*incense);
    // (450, 320) is about 54 from the incense, within the default radius of 200; (400, 520) is 220
    // away, outside it.
    CustomerTestDouble& dropped = CustomerAt(450, 320);
    CustomerTestDouble& far = CustomerAt(400, 520);
    const int32_t hearts = dropped.GetHearts();
    // The same customer reported twice gets only one heart, because the incense keeps track of
    // whom it has relaxed.
    Level().NotifyCustomerMoved(dropped);
    Level().NotifyCustomerMoved(dropped);
    Level().NotifyCustomerMoved(far);
    EXPECT_EQ(dropped.GetHearts(), hearts + 1);
    EXPECT_EQ(far.GetHearts(), hearts);

    // Once the lighting is over, a drop gives nothing.
    ASSERT_TRUE(mScene.Customers().RunUntil([&] { return incense->IsLit(); }, 400));
    // This customer is only 20 away, but the lighting has finished.
    CustomerTestDouble& late = CustomerAt(420, 300);
    Level().NotifyCustomerMoved(late);
    EXPECT_EQ(late.GetHearts(), hearts);
}

TEST_F(AmbientStationsTest, TheStickBurnsAMinuteFromItsLightingAndTheLastOneRemindsOfTheStock)
{
    // Two incenses lit together: one from a stock of 2, one with its last stick.
    StationIncense* spare = CreateIncense(2);
    ASSERT_NE(spare, nullptr);
    // Create returns the first main-layer entity named "ambient". The first incense is renamed so
    // that the second Create finds the new one instead.
    spare->SetName("spare");
    // This sets the shared stock to 1 while spare keeps its quantity of 2. Each lighting takes one
    // from the stock, so spare ends at 1, last at 0 and the stock at 0.
    StationIncense* last = CreateIncense(1);
    ASSERT_NE(last, nullptr);
    EventRecorder events;
    // Updates are counted from before the arrivals so that the burn is measured from the start of
    // the lighting.
    const int start = mScene.Harness().GetUpdateCount();
    Arrive(*spare);
    Arrive(*last);
    EXPECT_EQ(spare->GetQuantity(), 1);
    EXPECT_EQ(last->GetQuantity(), 0);
    EXPECT_EQ(UserData().GetIncenseStock(), 0);
    ASSERT_TRUE(mScene.Customers().RunUntil([&] { return last->IsLit(); }, 400));
    for (StationIncense* incense : {spare, last}) {
        EXPECT_TRUE(incense->IsLit());
        EXPECT_TRUE(incense->GetStateMachine().IsInState(StateStationIdle::Instance()));
        EXPECT_FALSE(incense->GetProgressBar()->GetSprite()->IsVisible());
        EXPECT_FALSE(incense->CanCallWorker()) << "burning";
    }
    // 60 s after the lighting began (7500 updates of 8 ms), not 60 s after it ended.
    const int burnUpdates = static_cast<int>(StationIncense::kBurnTime / 8);
    // Runs to two updates short of the burn, counted from start, so both sticks are still lit.
    // RunUntil then sees them go out within five updates.
    mScene.Harness().RunUpdates(burnUpdates - (mScene.Harness().GetUpdateCount() - start) - 2);
    EXPECT_TRUE(spare->IsLit());
    EXPECT_TRUE(last->IsLit());
    EXPECT_TRUE(events.events.empty());
    // Both incenses were lit on the same update, so the spare goes out together with the last.
    ASSERT_TRUE(mScene.Customers().RunUntil([&] { return !last->IsLit(); }, 5));
    EXPECT_FALSE(spare->IsLit());
    EXPECT_EQ(events.events, std::vector<std::string>{"reminder 21"}) << "the last stick only";
    // The spare still has a stick and can be called again; the last has none.
    EXPECT_TRUE(spare->CanCallWorker());
    EXPECT_FALSE(last->CanCallWorker());
    EXPECT_FALSE(last->IsCycleRunning());
}

TEST_F(AmbientStationsTest, AResetIncenseIsOutAndIdle)
{
    StationIncense* incense = CreateIncense(2);
    ASSERT_NE(incense, nullptr);
    Arrive(*incense);
    ASSERT_TRUE(mScene.Customers().RunUntil([&] { return incense->IsLit(); }, 400));
    // Reset puts out the burning stick and returns the incense to idle; with one stick left, it
    // can be called again.
    incense->Reset();
    EXPECT_FALSE(incense->IsLit());
    EXPECT_TRUE(incense->CanCallWorker());
    EXPECT_TRUE(incense->GetStateMachine().IsInState(StateStationIdle::Instance()));
}

TEST_F(AmbientStationsTest, TheRadioRelaxesEveryCustomerWhilePlayingAndReleasesThemAll)
{
    // UpgradeState '2' picks the work sound whose name ends in _2.
    StationRadio* radio = Create<StationRadio>(
        "StationRadio{EntityName = 'ambient', node = 5, dispY = 0, UpgradeState = '2'}");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(std::string(radio->GetWorkSoundName().CStr()), "core_radio_upgrade_2");
    CustomerTestDouble& near = CustomerAt(420, 300);
    // (20, 580) is far from the radio, yet this customer is relaxed too: the radio reaches every
    // customer, with no radius.
    CustomerTestDouble& far = CustomerAt(20, 580);
    // The trace size before the arrival marks where the radio's messages begin.
    const size_t start = mScene.Harness().GetTrace().size();
    Arrive(*radio);
    EXPECT_TRUE(near.IsRelaxed());
    EXPECT_TRUE(far.IsRelaxed());

    // One who arrives during the tune is relaxed too, once.
    CustomerTestDouble& late = CustomerAt(300, 300);
    Level().NotifyCustomerMoved(late);
    Level().NotifyCustomerMoved(late);
    EXPECT_TRUE(late.IsRelaxed());
    // Once the tune ends the radio is idle again and has released every customer it relaxed.
    ASSERT_TRUE(mScene.Customers().RunUntil(
        [&] { return radio->GetStateMachine().IsInState(StateStationIdle::Instance()); }, 500));
    for (CustomerTestDouble* customer : {&near, &far, &late})
        EXPECT_FALSE(customer->IsRelaxed());
    std::vector<std::string> toCustomers;
    // Each trace line starts with a time and a space, and the rest begins with the message name
    // followed by sender and receiver. Lines that hold "StationRadio CustomerTestDouble" are
    // therefore the radio's messages to customer doubles, and their first word is the message.
    for (const std::string& line : mScene.Customers().TraceSince(start)) {
        const std::string sent = line.substr(line.find(' ') + 1);
        if (sent.find("StationRadio CustomerTestDouble") != std::string::npos)
            toCustomers.push_back(sent.substr(0, sent.find(' ')));
    }
    EXPECT_EQ(toCustomers,
              (std::vector<std::string>{"RelaxationStarts", "RelaxationStarts", "RelaxationStarts",
                                        "RelaxationStarts", "RelaxationEnds", "RelaxationEnds",
                                        "RelaxationEnds"}));

    // After the tune a customer who arrives is left alone.
    CustomerTestDouble& after = CustomerAt(410, 300);
    Level().NotifyCustomerMoved(after);
    EXPECT_FALSE(after.IsRelaxed());
}

} // namespace
} // namespace YOLT::Velmora
