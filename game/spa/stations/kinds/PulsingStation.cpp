/*
 * Adds a pulse to a station: it ticks on each update, is refreshed with the graphics and blocks
 * highlighting while it plays. RequestRefill starts the pulse and tells the Janitor the station
 * needs setting up, and a click that calls her stops it. Each pulse call does nothing until
 * CreatePulse has run.
 */
#include "game/spa/stations/kinds/PulsingStation.h"

#include "game/spa/rules/WorkerMessages.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"

namespace YOLT::Velmora {

void PulsingStation::CreatePulse()
{
    mPulse = std::make_unique<StationPulse>(*this);
}

void PulsingStation::Update()
{
    Station::Update();
    if (mPulse)
        mPulse->Tick();
}

bool PulsingStation::CanHighlight() const
{
    return !IsPulsing() && Station::CanHighlight();
}

void PulsingStation::RefreshGraphics()
{
    Station::RefreshGraphics();
    if (mPulse)
        mPulse->Refresh();
}

void PulsingStation::StartPulse()
{
    if (mPulse)
        mPulse->Start();
}

void PulsingStation::StopPulse()
{
    if (mPulse)
        mPulse->Stop();
}

void PulsingStation::RequestRefill()
{
    if (GetWorker() != nullptr ||
        !GetStateMachine().IsInState(StateStationWaitingSetup::Instance()))
        return;
    StartPulse();
    Send(FindLevelWorker(*this, kJanitorClass), ToNumber(WorkerMessage::NeedsSetUp));
}

bool PulsingStation::CallJanitor(const TVec2& point)
{
    if (GetWorker() != nullptr || !CanCallWorker() || !HitsPicture(point))
        return false;
    // The worker slot is cleared before OnClicked runs and is filled again only when a Janitor is
    // found.
    SetWorker(nullptr, false);
    OnClicked();
    if (Core::Entity* janitor = FindLevelWorker(*this, kJanitorClass)) {
        // She is the worker before she hears of it: one already here reports at once.
        SetWorker(janitor, false);
        StopPulse();
        Send(janitor, ToNumber(WorkerMessage::Called));
    }
    // This runs even when the level has no Janitor, and the click counts as handled either way.
    OnJanitorCalled();
    return true;
}

} // namespace YOLT::Velmora
