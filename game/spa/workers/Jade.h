#pragma once

// The heroine: the worker the player sends from station to station by clicking them
// (each clicked station calls her; further clicks queue behind the first in click
// order). Her body is the current player's composed heroine model
// (SpaFloor::GetJadeModel), raised by half its height; her overlay is
// "common/characters/jade/jade_face".
//
// Speed: she keeps the velocity the level gives her (SetVelocity) and walks at that
// velocity times (1 + the level's speed factor of her upgrade state), whatever order the
// velocity and the upgrade state arrive in; ApplySpeedUpgrade applies the factor of her
// state now and may run any number of times.
//
// A right press (anywhere: she answers false, so the press goes on to the others)
// cancels her queue, unless the level still waits for its workers to reach their places:
// every queued station that counts on her lets her go (Station::SetWorker (null)); when
// she waits at a treatment table, she goes idle there, the table lets her go and
// reminder event 3 is raised; then she stops walking (CancelWalking).

#include "game/core/script/Identified.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/workers/Worker.h"

namespace YOLT::Velmora {

class Jade : public Core::Identified<Worker, "Jade">
{
public:
    static constexpr const char* kFaceAnimation = "common/characters/jade/jade_face";
    // The reminder raised when she leaves a treatment table that waits for its treatment.
    static constexpr ReminderEvent kTableLeftReminder = ReminderEvent::SupplyWaitEnds;

    explicit Jade(SpaFloor* floor);

    // The level's velocity for her; her upgrade's factor is applied on it.
    void SetVelocity(const TVec3& velocity) override;
    bool SetUpgradeState(int32_t state) override;
    bool OnRightMouseDown(const TVec2& point) override;

    // Velocity = base velocity x (1 + the current level's factor of her upgrade state);
    // the base velocity alone without a level.
    void ApplySpeedUpgrade();
    const TVec3& GetBaseVelocity() const { return mBaseVelocity; }

private:
    void ReleaseQueuedStations();
    void LeaveWaitingTreatmentTable();

    TVec3 mBaseVelocity;
};

} // namespace YOLT::Velmora
