// Customers, stations and workers together in the garden room (assets/level/spa1/): the
// room's own map builds its stations, Jade and the Janitor; a test customer (the test body,
// three hearts, no tastes) makes her visit as the player drags her and clicks the stations
// that need Jade or the Janitor, through the game window's mouse input.

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/spa/customers/Customer.h"
#include "game/spa/customers/states/StateCustomerAwaitingService.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/kinds/StationCashRegister.h"
#include "game/spa/stations/kinds/StationChangingRoomIn.h"
#include "game/spa/stations/kinds/StationDoor.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/WorkerIdle.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SpaVisitTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        SpaHarness::Options options;
        // Asset files are read from the source tree and given to the harness as content under
        // their relative paths.
        const std::string source = std::string(VELMORA_SOURCE_DIR) + "/assets/";
        for (const char* file :
             {"scripts/activities/activities.lua", "scripts/activities/activityinitialization.lua",
              "level/stationconfiguration.lua", "level/peoplevelocity.lua", "level/spa1/spa1.lua",
              "level/spa1/spa1.xml"})
            options.content.emplace_back(file, ReadFile(source + file));
        // The day runs without its lesson: the test's customers are the room's guests.
        options.content[1].second += "\nspa1_props.sub1.tutorial = false\n";
        // The day brings no customers of its own: the test brings them.
        options.content.emplace_back("level/spa1/spa11.lua", "SetCustomerPatienceTimer(1500)\n");
        // The room's station pictures, as the build made them.
        const std::filesystem::path built =
            std::filesystem::path(VELMORA_BINARY_DIR) / "assets/common/stations";
        // Every file in these five build folders becomes content. directory_iterator throws if a
        // folder is missing.
        for (const char* folder : {"waitingchair", "changingroomin", "changingroomout",
                                   "massagetable", "cashregister"}) {
            for (const auto& entry : std::filesystem::directory_iterator(built / folder)) {
                const std::string name = entry.path().filename().string();
                options.content.emplace_back(std::string("common/stations/") + folder + "/" + name,
                                             ReadFile(entry.path().string()));
            }
        }
        // Starts the level named spa1 with 0 as the further argument.
        ASSERT_TRUE(mScene.Start(options, "spa1", 0));
        ASSERT_NE(Level().GetJade(), nullptr);
        ASSERT_NE(Level().GetJanitor(), nullptr);
        // Each kind must exist, because the tests dereference StationOf without checking.
        for (int32_t kind :
             {WaitingChair, ChangingRoomIn, MassageTable, ChangingRoomOut, CashRegister})
            ASSERT_NE(StationOf(kind), nullptr) << kind;
    }

    void TearDown() override { StationConfigurationTable::Instance().Reset(); }

    BaseLevel& Level() { return mScene.Level(); }

    // Returns the first station of that type in GetStations order, or null if there is none.
    Station* StationOf(int32_t kind)
    {
        for (Station* station : Level().GetStations()) {
            if (station->GetStationType() == kind)
                return station;
        }
        return nullptr;
    }

    static bool IsIn(Customer& customer, const Core::State<Customer>& state)
    {
        return customer.GetStateMachine().IsInState(state);
    }

    Customer& SeatedCustomer() { return mScene.AddSeatedCustomer(); }

    // Read, change, write, so the other fields of the base configuration keep their values.
    // TearDown resets them all.
    static void SetCapacity(StationClass stationClass, uint16_t capacity)
    {
        StationConfiguration configuration =
            StationConfigurationTable::Instance().GetBaseConfiguration(stationClass);
        configuration.baseCapacity = capacity;
        StationConfigurationTable::Instance().SetBaseConfiguration(stationClass, configuration);
    }

    // The player's click in the middle of the station's picture.
    void ClickStation(const Station& station)
    {
        const TVec3 foot = station.GetPosition();
        // The position is the station's foot. For a foot at (300, 400) and a picture 80 high, the
        // click lands at (300, 360).
        const TPoint point(static_cast<int>(foot.x),
                           static_cast<int>(foot.y) - station.GetTextureHeight() / 2);
        // The move comes before down and up, so the hover is handled before the click.
        mScene.Harness().MouseMove(point);
        mScene.Harness().MouseDown(point);
        mScene.Harness().MouseUp(point);
    }

    // Drops the waiting customer at the station.
    void DropAt(Customer& customer, Station& station)
    {
        // The expectation fails if the drop is refused and she goes back.
        mScene.DragTo(customer, station.GetCustomerSpot());
        EXPECT_EQ(customer.GetStation(), &station);
    }

    // Runs until the customer waits for her next station after this one.
    void RunUntilDoneWith(Customer& customer, const Station& station)
    {
        // Waiting alone is not enough, because she also waits before service. Her wanted station
        // must have moved past this one.
        mScene.RunUntil([&] {
            return IsIn(customer, StateCustomerWaiting::Instance()) &&
                   customer.GetWantedStation() != station.GetStationType();
        });
    }

    // Runs until the customer waits for service at the station.
    void RunUntilAwaiting(Customer& customer, const Station& station)
    {
        mScene.RunUntil([&] {
            return customer.GetStation() == &station &&
                   IsIn(customer, StateCustomerAwaitingService::Instance());
        });
    }

    // Every station idle without a customer, Jade and the Janitor idle; a worker stays a
    // station's worker while she stands idle at it (she leaves it when she walks on).
    void ExpectAllAtRest()
    {
        for (Station* station : Level().GetStations()) {
            SCOPED_TRACE(station->GetStationType());
            EXPECT_TRUE(station->GetStateMachine().IsInState(StateStationIdle::Instance()));
            EXPECT_EQ(station->GetCustomer(), nullptr);
            if (station->GetWorker() != nullptr) {
                EXPECT_EQ(station->GetKind(), StationKind::CashRegister);
            }
            // A progress bar may exist but must be hidden.
            EXPECT_FALSE(station->GetProgressBar() != nullptr &&
                         station->GetProgressBar()->GetSprite()->IsVisible());
            // The door's animation state must be empty or open.
            const TString door = station->GetAnimationState();
            EXPECT_TRUE(door.Length() == 0 || door == TString(StationDoor::kOpen)) << door.CStr();
        }
        EXPECT_EQ(Level().GetJade()->GetDestinationQueue().GetDestinationCount(), 0u);
        EXPECT_EQ(Level().GetJanitor()->GetDestinationQueue().GetDestinationCount(), 0u);
        EXPECT_TRUE(Level().GetJade()->GetStateMachine().IsInState(WorkerIdle::Instance()));
        EXPECT_TRUE(Level().GetJanitor()->GetStateMachine().IsInState(WorkerIdle::Instance()));
    }

    CustomerScene mScene;
};

TEST_F(SpaVisitTest, ACustomersVisitRunsThroughTheRoomsStationsServedByJade)
{
    Station& changingIn = *StationOf(ChangingRoomIn);
    Station& massage = *StationOf(MassageTable);
    Station& changingOut = *StationOf(ChangingRoomOut);
    Station& cashRegister = *StationOf(CashRegister);
    // Trace index taken first, so only this visit is compared with the golden trace.
    const size_t traceStart = mScene.Harness().GetTrace().size();

    Customer& customer = SeatedCustomer();
    // Read before the visit, because the tip computed below uses it.
    const float tipRate = customer.GetTipRate();
    EXPECT_EQ(customer.GetStation()->GetStationType(), WaitingChair);
    EXPECT_EQ(customer.GetWantedStation(), ChangingRoomIn);
    EXPECT_TRUE(customer.IsDraggable());
    EXPECT_TRUE(customer.GetThoughtBalloon().GetSprite()->IsVisible());
    // Her idea image shows the station she wants next.
    EXPECT_EQ(customer.GetIdeaImage().GetSprite()->GetTexture(),
              TTexture::Get(Customer::GetIdeaImage(ChangingRoomIn)));

    DropAt(customer, changingIn);
    RunUntilDoneWith(customer, changingIn);
    EXPECT_EQ(customer.GetWantedStation(), MassageTable);

    DropAt(customer, massage);
    RunUntilAwaiting(customer, massage);
    // The massage table waits with no worker until the player clicks it.
    EXPECT_EQ(massage.GetWorker(), nullptr);
    ClickStation(massage);
    mScene.RunUntil([&] { return massage.GetWorker() == Level().GetJade(); });
    RunUntilDoneWith(customer, massage);
    EXPECT_EQ(customer.GetWantedStation(), ChangingRoomOut);
    // Her money so far is the massage price alone.
    EXPECT_FLOAT_EQ(customer.GetMoney(), massage.GetPrice());
    // Three starting hearts plus each station's increment. With increments of 1, 1 and 1 that
    // makes 6.
    const int32_t hearts = 3 + changingIn.GetPatienceIncrement() + massage.GetPatienceIncrement() +
                           changingOut.GetPatienceIncrement();

    DropAt(customer, changingOut);
    RunUntilAwaiting(customer, cashRegister);
    ClickStation(cashRegister);
    // Waits up to 8000 for her to pay and leave the level.
    mScene.RunUntil([&] { return Level().GetCustomers().empty(); }, 8000);

    EXPECT_EQ(Level().GetCustomersPaid(), 1);
    EXPECT_FLOAT_EQ(Level().GetMoneyTotal(), massage.GetPrice());
    // The tip follows the hearts she had when she paid.
    EXPECT_FLOAT_EQ(Level().GetTipTotal(),
                    static_cast<float>(std::min(hearts, 5)) * massage.GetPrice() * tipRate);
    mScene.RunUntil(
        [&] { return Level().GetJade()->GetStateMachine().IsInState(WorkerIdle::Instance()); });
    ExpectAllAtRest();
    // Compares the visit's messages with the stored golden trace garden-visit under integration.
    CustomerScene::ExpectGoldenTrace(mScene.TraceSince(traceStart), "integration", "garden-visit");
}

TEST_F(SpaVisitTest, ADropOnABusyStationReturnsHerToHerChair)
{
    Station& changingIn = *StationOf(ChangingRoomIn);
    Customer& first = SeatedCustomer();
    Customer& second = SeatedCustomer();
    DropAt(first, changingIn);
    // One update lets the first customer take the changing room before the second is dropped
    // there.
    mScene.Harness().RunUpdates(1);
    Station* chair = second.GetStation();
    const TVec3 seat = second.GetPosition();

    // The changing room is busy, so the drop must fail. She keeps her chair, seat, state and place
    // as the chair's customer.
    mScene.DragTo(second, changingIn.GetCustomerSpot());
    mScene.Harness().RunUpdates(1);
    EXPECT_EQ(second.GetStation(), chair);
    EXPECT_EQ(second.GetPosition(), seat);
    EXPECT_TRUE(IsIn(second, StateCustomerWaiting::Instance()));
    EXPECT_EQ(chair->GetCustomer(), &second);
    EXPECT_EQ(changingIn.GetCustomer(), &first);
    RunUntilDoneWith(first, changingIn);
    EXPECT_EQ(first.GetStation(), &changingIn);
}

TEST_F(SpaVisitTest, TheJanitorRefillsTheChangingRoomsRobesWhenThePlayerClicksIt)
{
    // Capacity 1, then Reset, so the room holds exactly one robe and the first visit uses it up.
    SetCapacity(StationClass::ChangingRoomIn, 1);
    auto& changingIn = static_cast<StationChangingRoomIn&>(*StationOf(ChangingRoomIn));
    changingIn.Reset();
    ASSERT_EQ(changingIn.GetRobes(), 1);
    const size_t traceStart = mScene.Harness().GetTrace().size();

    Customer& customer = SeatedCustomer();
    DropAt(customer, changingIn);
    RunUntilDoneWith(customer, changingIn);
    EXPECT_EQ(changingIn.GetRobes(), 0);
    // Moving her on frees the room. It then notices it has no robes and waits for setup, showing
    // robes_0.
    DropAt(customer, *StationOf(MassageTable));
    mScene.RunUntil([&] {
        return changingIn.GetStateMachine().IsInState(StateStationWaitingSetup::Instance());
    });
    EXPECT_EQ(changingIn.GetVariant(), TString("robes_0"));

    // The click calls the Janitor, who refills the robes and leaves the station.
    ClickStation(changingIn);
    mScene.RunUntil([&] { return changingIn.GetWorker() == Level().GetJanitor(); });
    mScene.RunUntil(
        [&] { return changingIn.GetStateMachine().IsInState(StateStationIdle::Instance()); });
    EXPECT_EQ(changingIn.GetRobes(), 1);
    EXPECT_EQ(changingIn.GetVariant(), TString("robes_1"));
    EXPECT_EQ(changingIn.GetWorker(), nullptr);
    mScene.RunUntil(
        [&] { return Level().GetJanitor()->GetStateMachine().IsInState(WorkerIdle::Instance()); });
    CustomerScene::ExpectGoldenTrace(mScene.TraceSince(traceStart), "integration",
                                     "garden-robes-refill");
}

TEST_F(SpaVisitTest, TwoCustomersQueueAtTheRegisterAndPayInTurn)
{
    // The room's two queue places.
    SetCapacity(StationClass::CashRegister, 2);
    Station& changingOut = *StationOf(ChangingRoomOut);
    auto& cashRegister = static_cast<StationCashRegister&>(*StationOf(CashRegister));
    // The capacity of 2 shows up as two slots in use at the register.
    ASSERT_EQ(cashRegister.GetSlotsInUse(), 2);
    const size_t traceStart = mScene.Harness().GetTrace().size();
    Customer& first = SeatedCustomer();
    Customer& second = SeatedCustomer();
    // Both are done with their treatments.
    for (Customer* customer : {&first, &second}) {
        // Setting the wanted station skips the treatments before the changing room out.
        customer->SetWantedStation(ChangingRoomOut);
        DropAt(*customer, changingOut);
        mScene.RunUntil([&] { return customer->IsGoingToRegister(); });
        // Each customer must be heading to the register and have left the room before the next one
        // is dropped there.
        mScene.RunUntil([&] { return changingOut.GetCustomer() == nullptr; });
    }
    RunUntilAwaiting(first, cashRegister);
    // The second customer awaits service at a station other than the changing room, which is a
    // register queue slot.
    mScene.RunUntil([&] {
        return second.GetStation() != nullptr && second.GetStation() != &changingOut &&
               IsIn(second, StateCustomerAwaitingService::Instance());
    });
    // She waits at the first queue place.
    ASSERT_NE(second.GetStation(), nullptr);
    EXPECT_EQ(second.GetStation()->GetStationType(), CashRegisterSlot);
    EXPECT_EQ(cashRegister.GetCustomer(), &first);

    ClickStation(cashRegister);
    // Checks by pointer whether the customer is still in the level's list.
    auto present = [&](Customer* customer) {
        const auto& customers = Level().GetCustomers();
        return std::find(customers.begin(), customers.end(), customer) != customers.end();
    };
    mScene.RunUntil([&] { return !present(&first); }, 8000);
    // The second came forward to pay as the first paid; Jade stayed at the register.
    EXPECT_TRUE(present(&second));
    EXPECT_EQ(Level().GetCustomersPaid(), 1);
    EXPECT_EQ(second.GetStation(), &cashRegister);
    EXPECT_EQ(cashRegister.GetWorker(), Level().GetJade());
    // The second customer pays with no further click, because Jade stayed at the register.
    mScene.RunUntil([&] { return !present(&second); }, 8000);
    EXPECT_EQ(Level().GetCustomersPaid(), 2);
    mScene.RunUntil(
        [&] { return Level().GetJade()->GetStateMachine().IsInState(WorkerIdle::Instance()); });
    ExpectAllAtRest();
    CustomerScene::ExpectGoldenTrace(mScene.TraceSince(traceStart), "integration",
                                     "garden-register-queue");
}

} // namespace
} // namespace YOLT::Velmora
