#include "game/spa/stations/kinds/StationMassageTable.h"

#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {
namespace {

constexpr int32_t kTutorialCustomerOnTable = 6;
constexpr int32_t kTutorialTableNeedsWorker = 7;
constexpr int32_t kTutorialTableClicked = 8;
constexpr int32_t kTutorialMassageStarts = 9;

} // namespace

StationMassageTable::StationMassageTable() : Identified(StationKind::MassageTable)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
}

bool StationMassageTable::CanCallWorker() const
{
    if (FindLevelWorker(kMassageHelperClass) != nullptr || GetWorker() != nullptr)
        return false;
    return Station::CanCallWorker();
}

void StationMassageTable::StartWorking(uint32_t ms)
{
    Station::StartWorking(ms);
    RaiseTutorialEvent(kTutorialTableClicked, *this);
    RaiseTutorialEvent(kTutorialMassageStarts, *this);
}

void StationMassageTable::OnCustomerArrived()
{
    RaiseTutorialEvent(kTutorialCustomerOnTable, *this);
    if (GetWorker() == nullptr)
        RaiseTutorialEvent(kTutorialTableNeedsWorker, *this);
    Send(FindLevelWorker(kMassageHelperClass), ToNumber(WorkerMessage::Called));
}

void StationMassageTable::OnClicked()
{
    RaiseTutorialEvent(kTutorialTableClicked, *this);
}

} // namespace YOLT::Velmora
