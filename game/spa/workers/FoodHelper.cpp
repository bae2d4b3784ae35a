/*
 * Drives the food helper's cycle. Construction puts her at her rest place and calls GoIdle. GoIdle
 * queues the first food table, then her rest place, and marks her unstarted. Her next Update
 * switches her to walking. The same happens each time she goes idle.
 */
#include "game/spa/workers/FoodHelper.h"

#include "engine/foundation/core/DebugLog.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/Station.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWalking.h"

namespace YOLT::Velmora {

FoodHelper::FoodHelper(SpaFloor* floor) : Identified(floor)
{
    SetUpHelperBody(kAnimation);
    SetPosition(GetRestPosition());
    // The qualified call runs this class's GoIdle.
    FoodHelper::GoIdle();
}

void FoodHelper::Update()
{
    // The worker update runs her current state before the check for the switch to walking.
    Identified::Update();
    if (mStarted)
        return;
    GetStateMachine().ChangeState(&WorkerWalking::Instance());
    mStarted = true;
}

void FoodHelper::SetWorkingAnimation(bool on)
{
    PlayBody(on ? "Working" : "Static");
    // The overlay is hidden for either animation. Unlike the base class, she is not frozen on a
    // counter frame at the food table.
    HideOverlay();
}

void FoodHelper::GoIdle()
{
    Stop();
    SpaFloor* floor = SpaFloor::Of(*this);
    // Only the first food table found is used.
    Station* table =
        floor != nullptr ? floor->FindFirstStation(ToNumber(StationKind::FoodTable)) : nullptr;
    if (table != nullptr)
        AddDestination(table, table->GetWorkerSpot());
    else
        TraceLog("ERROR: spa: FoodHelper: the level has no food table to walk to");
    GetStateMachine().ChangeState(&WorkerIdle::Instance());
    // Clearing mStarted makes the next Update start her walking again.
    mStarted = false;
    ResetClock();
}

void FoodHelper::AddDestination(Core::Entity* target, const TVec3& position)
{
    Identified::AddDestination(target, position);
    // Id 0 marks her rest place, and an id already queued keeps its place. So after A she has [A,
    // rest]; adding B gives [A, rest, B].
    GetDestinationQueue().GetOrAddDestination(Core::GameValue(0), GetRestPosition());
}

} // namespace YOLT::Velmora
