/*
 * Sets up the heroine from the floor's model and her face overlay. Her speed is kept as a base
 * velocity scaled by her upgrade factor. Both SetVelocity and SetUpgradeState recompute it, so
 * either order ends the same. A right press clears her work: queued stations she holds are
 * released, a waiting treatment table is left, then her walking is cancelled.
 */
#include "game/spa/workers/Jade.h"

#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/Station.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/treatments/TreatmentBin.h"
#include "game/spa/workers/WorkerIdle.h"
#include "game/spa/workers/WorkerWaitingToWork.h"

namespace YOLT::Velmora {

Jade::Jade(SpaFloor* floor) : Identified(floor)
{
    std::shared_ptr<TAnimatedTexture> model = floor != nullptr ? floor->GetJadeModel() : nullptr;
    GetBody().SetTexture(model);
    GetOverlay().SetTexture(LoadAnimation(kFaceAnimation));
    HideOverlay();
    UseActivityClock();
    const int height = model != nullptr ? model->GetHeight() : 0;
    // She is raised by half the model's height, halved in integers, so height 181 gives -90;
    // without a model she stays at 0.
    GetBody().SetPosition(TVec2(0.0f, static_cast<float>(-(height / 2))));
    ShowStatic();
}

void Jade::SetVelocity(const TVec3& velocity)
{
    mBaseVelocity = velocity;
    ApplySpeedUpgrade();
}

bool Jade::SetUpgradeState(int32_t state)
{
    // The base answer is kept and returned after the factor of the new state is applied.
    const bool answer = Identified::SetUpgradeState(state);
    ApplySpeedUpgrade();
    return answer;
}

void Jade::ApplySpeedUpgrade()
{
    const SpaFloor* floor = SpaFloor::Of(*this);
    // Without a floor the factor is 0, which leaves the base velocity unchanged.
    const float factor = floor != nullptr ? floor->GetJadeSpeedFactor(GetUpgradeState()) : 0.0f;
    TVec3 velocity = mBaseVelocity;
    // Each axis grows by its own share. For example, base (200, 120, 0) with factor 0.25 becomes
    // (250, 150, 0).
    velocity.x += velocity.x * factor;
    velocity.y += velocity.y * factor;
    velocity.z += velocity.z * factor;
    // Calling the base setter does not re-enter the override, so mBaseVelocity is not overwritten
    // with the scaled value.
    Identified::SetVelocity(velocity);
}

bool Jade::OnRightMouseDown(const TVec2& /*point*/)
{
    const SpaFloor* floor = SpaFloor::Of(*this);
    // While the level still waits for its workers, the press changes nothing.
    if (floor != nullptr && floor->IsWaitingForWorkers())
        return false;
    // Stations are released while still queued, because CancelWalking empties the queue
    // afterwards.
    ReleaseQueuedStations();
    LeaveWaitingTreatmentTable();
    CancelWalking();
    return false;
}

void Jade::ReleaseQueuedStations()
{
    DestinationQueue& queue = GetDestinationQueue();
    for (const Destination* destination = queue.BeginIteration(); destination != nullptr;
         destination = queue.NextDestination()) {
        Station* station = destination->id.GetObject<Station>();
        // Only stations that list her as their worker are released; other queued stations keep
        // theirs.
        if (station != nullptr && station->GetWorker() == this)
            station->SetWorker(nullptr, false);
    }
}

void Jade::LeaveWaitingTreatmentTable()
{
    Station* station = GetStation();
    // This applies only at a treatment table and only while she is in WorkerWaitingToWork.
    if (station == nullptr || station->GetKind() != StationKind::TreatmentTable ||
        !GetStateMachine().IsInState(WorkerWaitingToWork::Instance()))
        return;
    // She goes idle first, then the reminder names the table, then the table drops her and the bin
    // stops glowing.
    GetStateMachine().ChangeState(&WorkerIdle::Instance());
    RaiseReminderEvent(kTableLeftReminder, *station);
    station->SetWorker(nullptr, false);
    SpaFloor* floor = SpaFloor::Of(*this);
    if (TreatmentBin* bin = floor != nullptr ? floor->GetTreatmentBin() : nullptr)
        bin->StopGlowing();
}

} // namespace YOLT::Velmora
