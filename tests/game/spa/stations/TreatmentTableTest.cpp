/*
 * Drives a StationTreatmentTable through whole services in a FurnishingScene. Customer and worker
 * doubles send the station messages; the treatment bin glows while the table waits for a jar; a
 * click on a jar supplies the table; the service runs until post-work before both leave. The tests
 * check states, the messages and events the table sends, the particle colours taken from the jar,
 * how an enhanced jar's stock runs out, and tutorial events. The jar shelf and the configuration
 * table are shared singletons, so SetUp and TearDown clear them.
 */
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/particles/TParticleCollection.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/kinds/StationTreatmentTable.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationPostWork.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"
#include "game/spa/stations/states/StateStationWorking.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/treatments/TreatmentBin.h"
#include "tests/game/spa/ambient/FurnishingScene.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace Testing;

// Also records the events of pieces that are no station (the jars).
class AllEventRecorder : public EventRecorder
{
public:
    // Piece events come with an entity rather than a station; they go into the same list in the
    // same format, so jar and table events interleave in the order they fire.
    void OnPieceTutorialEvent(TutorialEvent event, Core::Entity&) override
    {
        events.push_back("tutorial " + std::to_string(static_cast<int32_t>(event)));
    }
    void OnPieceReminderEvent(ReminderEvent event, Core::Entity&) override
    {
        events.push_back("reminder " + std::to_string(static_cast<int32_t>(event)));
    }
};

// Reads a file of the source tree as bytes; a file that cannot be opened gives an empty string.
std::string SourceFile(const std::string& relative)
{
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A treatment table at (400, 300) with the game's own particle script, the treatment
// bin, a plain mud jar and an enhanced chocolate jar ((90, 60, 30) in the middle) from a
// stock of 2; a customer and a worker that record their telegrams. The table works for
// 500 ms.
class TreatmentTableTest : public EngineStateTest
{
protected:
    // Read from the real assets through SourceFile, so the tests run the game's own particle
    // script.
    static constexpr const char* kParticles =
        "common/stations/treatmenttable/working_particles.lua";

    void SetUp() override
    {
        // Contents go in before Start; the three assets below are added only after Start has
        // succeeded.
        mScene.AddContent("common/stations/treatments/mud.png",
                          FurnishingScene::PicturePng(20, 30));
        mScene.AddContent("common/stations/treatments/chocolate.png",
                          FurnishingScene::PicturePng(20, 30, Rgba{90, 60, 30, 255}));
        mScene.AddContent("common/stations/overlays/quantity.png",
                          FurnishingScene::PicturePng(16, 16));
        mScene.AddContent("common/stations/treatmenttable/1_dirty.png",
                          FurnishingScene::PicturePng(100, 100));
        mScene.AddContent(kParticles, SourceFile("assets/" + std::string(kParticles)));
        mScene.AddContent("common/stations/treatmenttable/puff.png",
                          FurnishingScene::PicturePng(8, 8));
        mScene.AddContent("shelf/bin.png", FurnishingScene::PicturePng(60, 40));
        mScene.AddContent("shelf/bin.xml",
                          FurnishingScene::AnimationXml("bin.png", 2, 30, 40,
                                                        "function Idle() frames{1} end "
                                                        "function Glowing() frames{2} end"));
        ASSERT_TRUE(mScene.Start());
        for (const char* asset : {"common/stations/treatments/mud.png",
                                  "common/stations/treatments/chocolate.png", "shelf/bin.xml"})
            mScene.AddAsset(asset);
        // Clears the static shelf before any jar is created, so jars left by another test are not
        // counted.
        Treatment::ClearShelf();
        StationConfiguration table;
        table.baseWorkingTime = 500;
        StationConfigurationTable::Instance().SetBaseConfiguration(StationClass::TreatmentTable,
                                                                   table);
        // Stock 2 of type 0 is what the enhanced chocolate jar starts with: its quantity reads 2
        // and drops by 1 per service.
        Core::BaseGame::Instance()->GetUserData().SetTreatmentStock(0, 2);
        mScene.RunScript("TreatmentBin{textureName = 'shelf/bin.xml', x = 100, y = 580}");
        mScene.RunScript("Treatment{EntityName = 'mud', type = 0, x = 150, y = 560}");
        mScene.RunScript("Treatment{EntityName = 'chocolate', type = 0, enhanced = true, "
                         "x = 200, y = 560}");
        mScene.RunScript("StationTreatmentTable{EntityName = 'table', node = 5, dispY = 0, "
                         "UpgradeState = '1'}");
        // An ASSERT failing in SetUp ends it, and the test body is then skipped, so no null
        // pointer below is used.
        mTable = Core::KindCast<StationTreatmentTable>(mScene.FindEntity("table"));
        mBin = Level().GetTreatmentBin();
        mMud = Core::KindCast<Treatment>(mScene.FindEntity("mud"));
        mChocolate = Core::KindCast<Treatment>(mScene.FindEntity("chocolate"));
        ASSERT_NE(mTable, nullptr);
        ASSERT_NE(mBin, nullptr);
        ASSERT_NE(mMud, nullptr);
        ASSERT_NE(mChocolate, nullptr);
        // These doubles are not part of the scene script and are reached only through these
        // pointers.
        mCustomer = AddDouble<TestCustomerDouble>(Level());
        mWorker = AddDouble<TestWorkerDouble>(Level());
    }

    void TearDown() override
    {
        Treatment::ClearShelf();
        // Resets the configuration singleton so the 500 ms working time does not reach other
        // tests.
        StationConfigurationTable::Instance().Reset();
    }

    BaseLevel& Level() { return mScene.Level(); }

    void Send(Core::Entity* from, StationMessage message)
    {
        // The sender is what the table sees as the message's source, as the trace in the second
        // test shows.
        Level().GetDispatcher().DispatchMsg(0, from, mTable, ToNumber(message));
    }

    // The customer lies down and the worker comes: the table waits for a jar.
    void CustomerAndWorkerArrive()
    {
        // Reservation, arrival, then the worker: the tests expect this order in the trace and the
        // table still idle at its end.
        Send(mCustomer, StationMessage::CustomerReserved);
        Send(mCustomer, StationMessage::CustomerArrived);
        Send(mWorker, StationMessage::WorkerArrived);
    }

    // The work on the table is over and the customer leaves.
    bool FinishService()
    {
        // Runs customer updates until the table reaches post-work, giving up after 200; false
        // tells the caller the work never ended.
        if (!mScene.Customers().RunUntil(
                [this] {
                    return mTable->GetStateMachine().IsInState(StateStationPostWork::Instance());
                },
                200))
            return false;
        // Both gone messages come before the check that the table is idle again.
        Send(mCustomer, StationMessage::CustomerGone);
        Send(mWorker, StationMessage::WorkerGone);
        return mTable->GetStateMachine().IsInState(StateStationIdle::Instance());
    }

    FurnishingScene mScene;
    StationTreatmentTable* mTable = nullptr;
    TreatmentBin* mBin = nullptr;
    Treatment* mMud = nullptr;
    Treatment* mChocolate = nullptr;
    TestCustomerDouble* mCustomer = nullptr;
    TestWorkerDouble* mWorker = nullptr;
};

TEST_F(TreatmentTableTest, TheTableIsAWorkerOperatedStationThatNeedsAJar)
{
    EXPECT_EQ(mTable->GetKind(), StationKind::TreatmentTable);
    EXPECT_TRUE(mTable->NeedsSupplyItem());
    EXPECT_TRUE(mTable->HasPostWork());
    EXPECT_TRUE(mTable->ServesCustomer());
    EXPECT_TRUE(mTable->IsWorkerOperated());
    EXPECT_FALSE(mTable->NeedsSetupAfterWork());
    EXPECT_FALSE(mTable->HasSupplyItem()) << "nobody there";
    EXPECT_EQ(mTable->GetCustomerSpot().x, 400.0f - 5.0f) << "a twentieth of its width left";
    EXPECT_EQ(std::string(mTable->GetLoadedPictureName().CStr()),
              "common/stations/treatmenttable/1");
    // Forcing WaitingSetup swaps in the "_dirty" picture; Reset brings back the idle state and the
    // plain picture.
    mTable->GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
    EXPECT_EQ(std::string(mTable->GetLoadedPictureName().CStr()),
              "common/stations/treatmenttable/1_dirty");
    mTable->Reset();
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationIdle::Instance()));
    EXPECT_EQ(std::string(mTable->GetLoadedPictureName().CStr()),
              "common/stations/treatmenttable/1");
}

TEST_F(TreatmentTableTest, TheBinGlowsWhileTheTableWaitsAndTheClickedJarIsApplied)
{
    AllEventRecorder events;
    // The trace length is taken before anything is sent, so SentSince lists only this test's
    // messages.
    const size_t start = mScene.Harness().GetTrace().size();
    CustomerAndWorkerArrive();
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationIdle::Instance()));
    EXPECT_TRUE(mTable->HasSupplyItem());
    EXPECT_TRUE(mBin->IsGlowing());
    EXPECT_TRUE(mChocolate->CanHighlight());
    // After the three messages the table stays idle, but it counts as having a supply item and the
    // bin glows.
    EXPECT_EQ(events.events, std::vector<std::string>{"reminder 2"});

    // Clicking the enhanced jar stops the glow, hands the jar to the table, lowers its quantity
    // from 2 to 1 and starts the work.
    mScene.Harness().Click(*mChocolate);
    EXPECT_FALSE(mBin->IsGlowing());
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationWorking::Instance()));
    EXPECT_EQ(mTable->GetSupplyItem(), mChocolate);
    EXPECT_EQ(mChocolate->GetQuantity(), 1);
    EXPECT_EQ(events.events, (std::vector<std::string>{"reminder 2", "reminder 3"}));
    // Each entry reads message, sender class, receiver class; a number stands where a message has
    // no name in the trace.
    EXPECT_EQ(mScene.SentSince(start),
              (std::vector<std::string>{"CustomerReserved TestCustomer StationTreatmentTable",
                                        "CustomerArrived TestCustomer StationTreatmentTable",
                                        "WorkerArrived TestWorker StationTreatmentTable",
                                        "7 StationTreatmentTable TestWorker",
                                        "WorkerAssigned StationTreatmentTable TestCustomer",
                                        "SupplyDelivered Treatment StationTreatmentTable",
                                        "TreatmentApplied Treatment TestCustomer",
                                        "ServiceStarted StationTreatmentTable TestCustomer",
                                        "2 StationTreatmentTable TestWorker"}));

    // The particles take the jar's colour, at 60 % opacity fading to nothing.
    const float r = 90.0f / 255.0f;
    const float g = 60.0f / 255.0f;
    const float b = 30.0f / 255.0f;
    // Each channel is the jar's byte over 255, so red is 90 / 255 ≈ 0.353.
    EXPECT_FLOAT_EQ(mTable->GetInitialColor().r, r);
    EXPECT_FLOAT_EQ(mTable->GetInitialColor().g, g);
    EXPECT_FLOAT_EQ(mTable->GetInitialColor().b, b);
    EXPECT_FLOAT_EQ(mTable->GetInitialColor().a, 0.6f);
    EXPECT_FLOAT_EQ(mTable->GetFinalColor().r, r);
    EXPECT_FLOAT_EQ(mTable->GetFinalColor().a, 0.0f);
    // Ten updates let the particle script emit before the count is read.
    mScene.Harness().RunUpdates(10);
    EXPECT_GT(mTable->GetParticles().GetCollection().GetCount(), 0) << "the script runs";
    ASSERT_TRUE(FinishService());
    // One of the two stock units remains, so chocolate is still listed as an enhanced jar of type
    // 0.
    EXPECT_EQ(Treatment::GetEnhancedJars(0), std::vector<Treatment*>{mChocolate}) << "one left";
}

TEST_F(TreatmentTableTest, AnEnhancedJarUsedUpGoesAfterItsLastServiceAPlainOneStays)
{
    AllEventRecorder events;
    // Two services use up the stock of 2.
    for (int service = 0; service < 2; ++service) {
        SCOPED_TRACE(service);
        CustomerAndWorkerArrive();
        mScene.Harness().Click(*mChocolate);
        ASSERT_TRUE(FinishService());
    }
    // After both services, stock 0 is 0 and no enhanced jar of type 0 remains; "reminder 20" fired
    // exactly once during them.
    EXPECT_EQ(Core::BaseGame::Instance()->GetUserData().GetTreatmentStock(0), 0);
    EXPECT_FALSE(Treatment::HasEnhanced(0));
    EXPECT_EQ(std::count(events.events.begin(), events.events.end(), "reminder 20"), 1);
    // The used-up jar leaves the scene only after one more update.
    mScene.Harness().RunUpdates(1);
    EXPECT_EQ(mScene.FindEntity("chocolate"), nullptr);

    // The plain mud jar is still in the scene after three services.
    for (int service = 0; service < 3; ++service) {
        CustomerAndWorkerArrive();
        mScene.Harness().Click(*mMud);
        ASSERT_TRUE(FinishService());
    }
    EXPECT_EQ(mScene.FindEntity("mud"), mMud);
}

TEST_F(TreatmentTableTest, AJarClickedWhileNoTableWaitsGoesNowhereAndTheBinStopsGlowing)
{
    // With only the arrival the table does not wait for a jar, so the jar cannot highlight even
    // while the bin is made to glow by hand.
    Send(mCustomer, StationMessage::CustomerArrived); // no worker yet
    mBin->Glow();
    EXPECT_FALSE(mChocolate->CanHighlight());
    // The click still stops the glow but supplies nothing and leaves the quantity at 2.
    mScene.Harness().Click(*mChocolate);
    EXPECT_FALSE(mBin->IsGlowing());
    EXPECT_EQ(mTable->GetSupplyItem(), nullptr);
    EXPECT_TRUE(mTable->GetStateMachine().IsInState(StateStationIdle::Instance()));
    EXPECT_EQ(mChocolate->GetQuantity(), 2);
}

TEST_F(TreatmentTableTest, ACustomerWhoWalksOutOfAWaitingTableStopsTheGlow)
{
    AllEventRecorder events;
    CustomerAndWorkerArrive();
    ASSERT_TRUE(mBin->IsGlowing());
    // Cleared so that only the telegram caused by the walk-out is checked.
    mWorker->received.clear();
    Send(mCustomer, StationMessage::CustomerWalkedOut);
    EXPECT_FALSE(mBin->IsGlowing());
    EXPECT_EQ(mWorker->received, std::vector<int32_t>{6});
    // The walk-out adds "reminder 3" after the arrival's "reminder 2"; in the second test the same
    // event follows the jar click.
    EXPECT_EQ(events.events, (std::vector<std::string>{"reminder 2", "reminder 3"}));
    EXPECT_FALSE(mTable->HasSupplyItem());
}

TEST_F(TreatmentTableTest, TheTutorialHearsOfTheCustomerTheCallAndTheHeroine)
{
    // The expected tutorial events are all recorded with the level's tutorial running.
    Level().SetTutorialRunning(true);
    struct Case
    {
        const char* what;
        bool workerFirst;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        // The customer first: the table needs the heroine; the click and her arrival.
        {"customer first",
         false,
         {"tutorial 13", "tutorial 14", "tutorial 15", "tutorial 15", "tutorial 16"}},
        // The heroine already there: pick a treatment.
        {"heroine first", true, {"tutorial 13", "tutorial 16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset returns the table to idle between cases; each case gets a fresh recorder, since
        // the previous one cleared the listener in its destructor.
        mTable->Reset();
        AllEventRecorder events;
        if (c.workerFirst) {
            // Setting the worker directly puts the heroine at the table before the customer
            // arrives.
            mTable->SetWorker(mWorker, true);
            Send(mCustomer, StationMessage::CustomerArrived);
        } else {
            Send(mCustomer, StationMessage::CustomerArrived);
            // The click comes between the customer's and the worker's arrival; "tutorial 15" is
            // expected twice in this order.
            mTable->OnClicked();
            Send(mWorker, StationMessage::WorkerArrived);
        }
        EXPECT_EQ(events.events, c.events);
    }
}

} // namespace
} // namespace YOLT::Velmora
