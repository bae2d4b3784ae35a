// A pair of twins makes the whole visit in the garden fixture: the first comes, the
// second follows 2000 ms later as her sister, they chat side by side in the waiting
// chairs, and the player drags each to the station she wants whenever it is free, until
// both have paid at the register and walked out. The stations are doubles that serve at
// once.

#include "game/core/windows/WndGame.h"
#include "game/spa/arrivals/CustomerFactory.h"
#include "game/spa/customers/kinds/CustomerHollywoodTwins.h"
#include "game/spa/customers/states/StateCustomerWaiting.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/Station.h"
#include "tests/game/spa/customers/CustomerScene.h"
#include "tests/game/spa/customers/CustomerSceneLog.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using namespace StationKindId;

class TwinsVisitTest : public EngineStateTest
{
protected:
    void TearDown() override { StationConfigurationTable::Instance().Reset(); }
};

std::string TwinAndPlan(Customer& customer)
{
    auto& twin = static_cast<CustomerHollywoodTwins&>(customer);
    std::string text = "twin " + std::to_string(twin.GetTwinNumber());
    if (twin.IsChatting())
        text += " chatting";
    text += " steps";
    for (int32_t step : twin.GetPlanSteps())
        text += " " + std::to_string(step);
    return text;
}

bool IsPresent(BaseLevel& level, const Customer* customer)
{
    for (const Customer* present : level.GetCustomers()) {
        if (present == customer)
            return true;
    }
    return false;
}

TEST_F(TwinsVisitTest, TwinsComeTogetherTakeTheSameStationsAndBothPayAndLeave)
{
    CustomerScene scene;
    for (const char* path : {"common/characters/twin1/twin1", "common/characters/twin2/twin2"})
        scene.AddTestFigure(path, {"_head_left", "_head_right"}, {"Talk"});
    ASSERT_TRUE(scene.Start());
    BaseLevel& level = scene.Level();
    // On the garden's nodes: two chairs close enough for a chat, both treatments a plan
    // may choose after the changing room, and the way out.
    scene.AddStation(StationKind::WaitingChair, TVec3(200, 300, 0), false);
    scene.AddStation(StationKind::WaitingChair, TVec3(400, 300, 0), false);
    scene.AddStation(StationKind::ChangingRoomIn, TVec3(200, 500, 0));
    scene.AddStation(StationKind::MassageTable, TVec3(400, 500, 0));
    scene.AddStation(StationKind::ShiatsuMat, TVec3(600, 500, 0));
    scene.AddStation(StationKind::ChangingRoomOut, TVec3(20, 500, 0));
    scene.AddStation(StationKind::CashRegister, TVec3(780, 500, 0));

    CustomerSceneLog log(scene);
    auto* first = static_cast<CustomerHollywoodTwins*>(
        level.AddCustomer(CustomerHollywoodTwins::Create(&level)));
    log.Watch(*first, "twin 1", TwinAndPlan);
    log.RunUpdates(static_cast<int>(CustomerFactory::kTwinDelay) / Core::WndGame::kStepMs);
    // The second as the factory brings her.
    auto built = std::make_unique<CustomerHollywoodTwins>(&level);
    built->PairWith(*first);
    auto* second = static_cast<CustomerHollywoodTwins*>(level.AddCustomer(std::move(built)));
    log.Watch(*second, "twin 2", TwinAndPlan);
    CustomerHollywoodTwins* twins[] = {first, second};

    auto seated = [&](CustomerHollywoodTwins* twin) {
        return twin->GetStation() != nullptr &&
               twin->GetStation()->GetStationType() == WaitingChair &&
               twin->GetStateMachine().IsInState(StateCustomerWaiting::Instance());
    };
    ASSERT_TRUE(log.RunUntil([&] { return seated(first) && seated(second); }));
    EXPECT_TRUE(first->IsChatting() || second->IsChatting()) << "side by side they chat";
    EXPECT_EQ(second->GetWantedStation(), first->GetWantedStation());

    // The player: a waiting twin whose wanted station is free is dragged there.
    std::vector<int32_t> visits[2];
    for (int step = 0; step < 20000 && (IsPresent(level, first) || IsPresent(level, second));
         ++step) {
        bool dragged = false;
        for (int i = 0; i < 2; ++i) {
            CustomerHollywoodTwins* twin = twins[i];
            if (!IsPresent(level, twin) || twin->IsGoingToRegister() || !twin->IsDraggable() ||
                !twin->GetStateMachine().IsInState(StateCustomerWaiting::Instance()))
                continue;
            Station* wanted = level.FindAvailableStation(twin->GetWantedStation());
            if (wanted == nullptr)
                continue;
            log.Note("twin " + std::to_string(i + 1) + " dragged to " + wanted->GetClassName());
            scene.DragTo(*twin, wanted->GetCustomerSpot());
            visits[i].push_back(wanted->GetStationType());
            dragged = true;
            break;
        }
        if (!dragged)
            log.RunUpdates(1);
    }
    EXPECT_FALSE(IsPresent(level, first));
    EXPECT_FALSE(IsPresent(level, second));
    EXPECT_EQ(level.GetCustomersPaid(), 2);
    EXPECT_EQ(visits[1], visits[0]) << "the second follows her sister's plan";
    ASSERT_EQ(visits[0].size(), 3u);
    EXPECT_EQ(visits[0].front(), ChangingRoomIn);
    EXPECT_EQ(visits[0].back(), ChangingRoomOut);
    CustomerScene::ExpectGoldenTrace(log.Lines(), "customers/kinds", "twins-visit");
}

} // namespace
} // namespace YOLT::Velmora
