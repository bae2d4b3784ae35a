/*
 * Adds the massage table's rules on top of Station. A worker cannot be called while the level has
 * a massage-helper worker or the table already has a worker. The table raises tutorial events when
 * a customer arrives, when it is clicked and when work starts. On each customer arrival it sends
 * Called to the level's massage helper.
 */
#include "game/spa/stations/kinds/StationMassageTable.h"

#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationMassageTable::StationMassageTable() : Identified(StationKind::MassageTable)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
}

bool StationMassageTable::CanCallWorker() const
{
    // Either condition blocks the call before the base rules are checked.
    if (FindLevelWorker(*this, kMassageHelperClass) != nullptr || GetWorker() != nullptr)
        return false;
    return Station::CanCallWorker();
}

void StationMassageTable::StartWorking(uint32_t ms)
{
    Station::StartWorking(ms);
    // Starting work raises the click event as well, so a tutorial step waiting on a click also
    // moves on here, after the base start.
    RaiseTutorialEvent(TutorialEvent::MassageTableClicked, *this);
    RaiseTutorialEvent(TutorialEvent::MassageStarts, *this);
}

void StationMassageTable::OnCustomerArrived()
{
    RaiseTutorialEvent(TutorialEvent::CustomerOnMassageTable, *this);
    // The needs-worker step is raised only when no worker is assigned yet.
    if (GetWorker() == nullptr)
        RaiseTutorialEvent(TutorialEvent::MassageTableNeedsWorker, *this);
    // The message is sent even when FindLevelWorker finds no helper.
    Send(FindLevelWorker(*this, kMassageHelperClass), ToNumber(WorkerMessage::Called));
}

void StationMassageTable::OnClicked()
{
    RaiseTutorialEvent(TutorialEvent::MassageTableClicked, *this);
}

} // namespace YOLT::Velmora
