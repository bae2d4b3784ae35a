// The workers with the real stations on the garden's floor (nodes 0 (20,500), 1
// (200,500), 2 (400,500), 3 (780,500), 4 (200,300), 5 (400,300)): the heroine called by
// clicks, the janitor called to set up jacuzzis, the massage helper called by the massage
// table. Station pictures are 40 x 30, standing one picture height below their node.

#include "engine/graphics/DrawState.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/navigation/DestinationHighlighter.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/Jade.h"
#include "game/spa/workers/Janitor.h"
#include "game/spa/workers/MassageHelper.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWaitingToWork.h"
#include "game/spa/workers/WorkerWalking.h"
#include "game/spa/workers/WorkerWorking.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/game/spa/workers/WorkerFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Testing::PicturePng;
using Testing::TestCustomerDouble;

class WorkersAtStationsTest : public Testing::WorkerFixture
{
protected:
    void SetUp() override
    {
        // Each station gets a 40 x 30 picture. Click aims at the middle of that picture.
        for (const char* name :
             {"treatmentchair/1", "massagetable/1", "jacuzzi/1", "jacuzzi/1_empty"})
            mExtraContent.push_back(
                {std::string("common/stations/") + name + ".png", PicturePng(40, 30)});
        // Jade's queue image and the number font are read from the widget content. The highlighter
        // in JadeNumbers draws with them.
        const std::filesystem::path widgets(VELMORA_WIDGET_CONTENT "/assets");
        mExtraContent.push_back({std::string(BaseLevel::kJadeQueueImage) + ".png",
                                 TTempFolder::Read(widgets / "common/gui/button_up.png")});
        mExtraContent.push_back(
            {Core::kNumberFont, TTempFolder::Read(widgets / Core::kNumberFont)});
    }

    // The stations of the level, in the order the day script made them.
    Station& StationAt(size_t index) { return *mLevel->GetStations().at(index); }

    void Click(const Station& station)
    {
        // The middle of the 40 x 30 picture anchored at its foot.
        const TVec3 foot = station.GetPosition();
        // The picture stands on the station's foot, so 15 px above the foot (half of 30) is its
        // middle.
        const TPoint point(static_cast<int>(foot.x), static_cast<int>(foot.y) - 15);
        mHarness.MouseDown(point);
        mHarness.MouseUp(point);
    }

    void Send(Core::Entity& from, Station& to, StationMessage message)
    {
        // Delay 0, so the station handles the message before Send returns.
        mLevel->GetDispatcher().DispatchMsg(0, &from, &to, ToNumber(message));
    }

    // Where the numbers 1 to 3 over Jade's queue are drawn.
    std::vector<TVec2> JadeNumbers()
    {
        // The three number sprites are first moved to (-1,-1) and then drawn. Any number the
        // highlighter does not place keeps that mark.
        DestinationHighlighter* highlighter = mLevel->GetJadeHighlighter();
        std::vector<TVec2> positions;
        for (int number = 1; number <= 3; ++number)
            highlighter->GetNumberSprite(number)->SetPosition(TVec2(-1, -1));
        highlighter->Draw(DrawState());
        for (int number = 1; number <= 3; ++number)
            positions.push_back(highlighter->GetNumberSprite(number)->GetPosition());
        return positions;
    }

    // Where the numbers stand over a station (a third of its width to the right).
    static TVec2 Over(const Station& station)
    {
        // 40 / 3 is integer division, so the numbers stand 13 px to the right of the station's
        // foot.
        return TVec2(station.GetPosition().x + 40 / 3, station.GetPosition().y);
    }
};

TEST_F(WorkersAtStationsTest, AClickSendsHerToTheStationWhereSheWorksThenStandsIdle)
{
    Jade* jade =
        StartWith("StationTreatmentChair{node = 2}\nJade{restNode = 0}", &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    Station& chair = StationAt(0);
    auto* customer = Testing::AddDouble<TestCustomerDouble>(*mLevel);
    // The customer reserves and arrives first. With a customer at the chair, her arrival gets
    // WaitForStation, and then the chair assigns her, starts the service and sets her working.
    Send(*customer, chair, StationMessage::CustomerReserved);
    Send(*customer, chair, StationMessage::CustomerArrived);

    // The click makes the chair send Called to her, which is the trace line at 8 ms.
    Click(chair);
    EXPECT_TRUE(IsIn(*jade, WorkerWalking::Instance()));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerWorking::Instance()); }));
    EXPECT_TRUE(Near(jade->GetPosition(), chair.GetWorkerSpot()));
    EXPECT_EQ(jade->GetStation(), &chair);
    EXPECT_EQ(chair.GetWorker(), jade);
    EXPECT_EQ(jade->GetBodyAnimation(), "Working");
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerIdle::Instance()); }));
    EXPECT_EQ(jade->GetBodyAnimation(), "Static");
    // The numbers the customer double recorded from the chair during the service.
    EXPECT_EQ(customer->received, (std::vector<int32_t>{11, 2, 3}));
    // The golden trace: the click's call, the walk past nodes 0 and 1, arrival, wait,
    // work (the chair's 1800 ms), the chair's cycle end and work done.
    EXPECT_EQ(mHarness.GetTrace(),
              (std::vector<std::string>{
                  "8 CustomerReserved TestCustomer StationTreatmentChair",
                  "8 CustomerArrived TestCustomer StationTreatmentChair",
                  "8 Called StationTreatmentChair Jade",
                  "16 NextPathPoint Jade Jade",
                  "528 NextPathPoint Jade Jade",
                  "1096 DestinationReached Jade Jade",
                  "1096 WorkerArrived Jade StationTreatmentChair",
                  "1096 WaitForStation StationTreatmentChair Jade",
                  "1096 WorkerAssigned StationTreatmentChair TestCustomer",
                  "1096 ServiceStarted StationTreatmentChair TestCustomer",
                  "1096 StartWorking StationTreatmentChair Jade",
                  "2904 CycleFinished StationTreatmentChair StationTreatmentChair",
                  "2904 ServiceDone StationTreatmentChair TestCustomer",
                  "2904 WorkDone StationTreatmentChair Jade",
              }));
}

TEST_F(WorkersAtStationsTest, ThreeClicksAreServedInOrderAndTheirNumbersMoveUp)
{
    // Three chairs without customers: each lets her go on her arrival.
    Jade* jade = StartWith("StationTreatmentChair{node = 2}\nStationTreatmentChair{node = 5}\n"
                           "StationTreatmentChair{node = 4}\nJade{restNode = 0}",
                           &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    Station& first = StationAt(0);
    Station& second = StationAt(1);
    Station& third = StationAt(2);
    Click(first);
    Click(second);
    Click(third);
    // The second chair is already queued, so this click adds nothing, and the count stays 3.
    Click(second); // queued already
    EXPECT_EQ(jade->GetDestinationQueue().GetDestinationCount(), 3);
    // Numbers 1 to 3 stand over the three chairs in the order they were clicked.
    EXPECT_EQ(JadeNumbers(), (std::vector<TVec2>{Over(first), Over(second), Over(third)}));
    // Reaching the first chair removes it from the queue. The remaining numbers move up, and the
    // third is no longer drawn.
    ASSERT_TRUE(RunUntil([&] { return jade->GetDestinationQueue().GetDestinationCount() == 2; }));
    EXPECT_EQ(JadeNumbers(), (std::vector<TVec2>{Over(second), Over(third), TVec2(-1, -1)}));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*jade, WorkerIdle::Instance()); }));
    EXPECT_TRUE(Near(jade->GetPosition(), third.GetWorkerSpot()));
    // With the queue empty, no number is drawn.
    EXPECT_EQ(JadeNumbers(), (std::vector<TVec2>{TVec2(-1, -1), TVec2(-1, -1), TVec2(-1, -1)}));
    // Released by the first two, she leaves word there and walks on; the last one keeps
    // her while she stands idle at it.
    EXPECT_EQ(first.GetWorker(), nullptr);
    EXPECT_EQ(second.GetWorker(), nullptr);
    // The third chair keeps her as its worker because nothing was queued after it, so she left no
    // word there.
    EXPECT_EQ(third.GetWorker(), jade);
    std::vector<std::string> telegrams;
    for (const std::string& line : mHarness.GetTrace()) {
        // Drops the time before the first space and leaves out Jade's telegrams to herself, so
        // that only telegrams with the stations are compared.
        const std::string rest = line.substr(line.find(' ') + 1);
        if (rest.find("Jade Jade") == std::string::npos)
            telegrams.push_back(rest);
    }
    // Four Called lines: the repeated click on the second chair still sends Called, though it adds
    // no destination.
    EXPECT_EQ(telegrams, (std::vector<std::string>{
                             "Called StationTreatmentChair Jade",
                             "Called StationTreatmentChair Jade",
                             "Called StationTreatmentChair Jade",
                             "Called StationTreatmentChair Jade",
                             "WorkerArrived Jade StationTreatmentChair",
                             "Released StationTreatmentChair Jade",
                             "WorkerGone Jade StationTreatmentChair",
                             "WorkerArrived Jade StationTreatmentChair",
                             "Released StationTreatmentChair Jade",
                             "WorkerGone Jade StationTreatmentChair",
                             "WorkerArrived Jade StationTreatmentChair",
                             "Released StationTreatmentChair Jade",
                         }));
    // A click on the station she stands at answers it at once: she does not walk.
    const size_t before = mHarness.GetTrace().size();
    // The third chair gives up its worker so that the click can call her again.
    third.SetWorker(nullptr, false);
    Click(third);
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    std::vector<std::string> after(mHarness.GetTrace().begin() + static_cast<long>(before),
                                   mHarness.GetTrace().end());
    // Three new lines, the middle one her arrival: she is already there, so she arrives without
    // walking.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[1].find("WorkerArrived Jade StationTreatmentChair"), std::string::npos);
}

TEST_F(WorkersAtStationsTest, TheJanitorSetsUpEachJacuzziSheIsCalledToThenGoesHome)
{
    Janitor* janitor = StartWith("StationJacuzzi{node = 2}\nStationJacuzzi{node = 5}\n"
                                 "Janitor{restNode = 0}",
                                 &BaseLevel::GetJanitor);
    ASSERT_NE(janitor, nullptr);
    Station& first = StationAt(0);
    Station& second = StationAt(1);
    // Reset leaves the jacuzzi empty, so it calls the janitor to set it up.
    first.Reset(); // empty: waits to be filled
    second.Reset();
    Click(first);
    Click(second);
    // Both jacuzzis take her as their worker at the click, before she arrives.
    EXPECT_EQ(first.GetWorker(), janitor);
    EXPECT_EQ(second.GetWorker(), janitor);
    // Three destinations: the two jacuzzis and then her rest place.
    EXPECT_EQ(janitor->GetDestinationQueue().GetDestinationCount(), 3) << "both, then home";
    ASSERT_TRUE(RunUntil([&] { return IsIn(*janitor, WorkerWorking::Instance()); }));
    EXPECT_EQ(janitor->GetStation(), &first);
    // While she works at a jacuzzi her picture stays static; she plays no working animation.
    EXPECT_EQ(janitor->GetBodyAnimation(), "Static") << "she stands at a jacuzzi";
    ASSERT_TRUE(RunUntil([&] {
        return janitor->GetStation() == &second && IsIn(*janitor, WorkerWorking::Instance());
    }));
    // Up to 4000 updates (32 s) allow for the second jacuzzi's work and her walk home.
    ASSERT_TRUE(RunUntil([&] { return IsIn(*janitor, WorkerIdle::Instance()); }, 4000));
    EXPECT_TRUE(Near(janitor->GetPosition(), janitor->GetRestPosition()));
    EXPECT_EQ(janitor->GetDestinationQueue().GetDestinationCount(), 0);
    std::vector<std::string> telegrams;
    for (const std::string& line : mHarness.GetTrace()) {
        const std::string rest = line.substr(line.find(' ') + 1);
        // Leaves out the janitor's and the jacuzzis' telegrams to themselves.
        if (rest.find("Janitor Janitor") == std::string::npos &&
            rest.find("StationJacuzzi StationJacuzzi") == std::string::npos)
            telegrams.push_back(rest);
    }
    // She leaves word at both jacuzzis, because her way home is still queued after each one.
    EXPECT_EQ(telegrams, (std::vector<std::string>{
                             "Called StationJacuzzi Janitor",
                             "Called StationJacuzzi Janitor",
                             "WorkerArrived Janitor StationJacuzzi",
                             "StartWorking StationJacuzzi Janitor",
                             "WorkDone StationJacuzzi Janitor",
                             "WorkerGone Janitor StationJacuzzi",
                             "WorkerArrived Janitor StationJacuzzi",
                             "StartWorking StationJacuzzi Janitor",
                             "WorkDone StationJacuzzi Janitor",
                             "WorkerGone Janitor StationJacuzzi",
                         }));
}

TEST_F(WorkersAtStationsTest, AHiredMassageHelperTakesOverTheMassageTable)
{
    Jade* jade = StartWith("StationMassageTable{node = 5}\nJade{restNode = 0}\n"
                           "MassageHelper{restNode = 2}",
                           &BaseLevel::GetJade);
    ASSERT_NE(jade, nullptr);
    MassageHelper* helper = mLevel->GetMassageHelper();
    ASSERT_NE(helper, nullptr);
    Station& table = StationAt(0);
    // The heroine cannot be called to it.
    Click(table);
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    auto* customer = Testing::AddDouble<TestCustomerDouble>(*mLevel);
    Send(*customer, table, StationMessage::CustomerReserved);
    Send(*customer, table, StationMessage::CustomerArrived);
    // Once the customer has arrived, the table calls the helper (Called at 8 ms in the trace), and
    // she walks from node 2 to node 5.
    EXPECT_TRUE(IsIn(*helper, WorkerWalking::Instance()));
    ASSERT_TRUE(RunUntil([&] { return IsIn(*helper, WorkerWorking::Instance()); }));
    EXPECT_EQ(table.GetWorker(), helper);
    ASSERT_TRUE(RunUntil([&] { return IsIn(*helper, WorkerIdle::Instance()); }));
    // The customer records the same numbers as at the treatment chair.
    EXPECT_EQ(customer->received, (std::vector<int32_t>{11, 2, 3}));
    EXPECT_TRUE(IsIn(*jade, WorkerIdle::Instance()));
    // The golden trace (the helper's class name is the worker's).
    EXPECT_EQ(mHarness.GetTrace(), (std::vector<std::string>{
                                       "8 CustomerReserved TestCustomer StationMassageTable",
                                       "8 CustomerArrived TestCustomer StationMassageTable",
                                       "8 Called StationMassageTable MovableEntity",
                                       "16 NextPathPoint MovableEntity MovableEntity",
                                       "680 DestinationReached MovableEntity MovableEntity",
                                       "680 WorkerArrived MovableEntity StationMassageTable",
                                       "680 WaitForStation StationMassageTable MovableEntity",
                                       "680 WorkerAssigned StationMassageTable TestCustomer",
                                       "680 ServiceStarted StationMassageTable TestCustomer",
                                       "680 StartWorking StationMassageTable MovableEntity",
                                       "2688 CycleFinished StationMassageTable StationMassageTable",
                                       "2688 ServiceDone StationMassageTable TestCustomer",
                                       "2688 WorkDone StationMassageTable MovableEntity",
                                   }));
}

} // namespace
} // namespace YOLT::Velmora
