/*
 * Implements the treatment table's part in the Idle start check and its work cycle. HasSupplyItem
 * tells the Idle state when the table may take a jar, which then becomes the supply item.
 * StopWorking hides the overlay and lets the jar remove itself if it is used up. RunParticleScript
 * spawns the working particles at the table and tints them from the jar through two registered
 * colour parameters. The arrival, click and worker hooks raise tutorial and reminder events.
 */
#include "game/spa/stations/kinds/StationTreatmentTable.h"

#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "game/core/activity/SpawnParticleSystem.h"
#include "game/spa/rules/ReminderEvent.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/treatments/Treatment.h"

namespace YOLT::Velmora {

StationTreatmentTable::StationTreatmentTable() : Identified(StationKind::TreatmentTable)
{
    // Graphics are refreshed first, because anchoring and the customer offset depend on the
    // picture.
    RefreshGraphics();
    AnchorAtBottomCentre();
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    // Example: a picture 400 pixels wide gives an x offset of -20.
    SetCustomerOffset(TVec3(kCustomerShift * static_cast<float>(GetTextureWidth()), 0.0f, 0.0f));
}

bool StationTreatmentTable::HasSupplyItem() const
{
    // Idle's OnSupplyDelivered checks this, so a jar is taken only while the table waits in Idle;
    // a worker still walking there gives false.
    return GetWorker() != nullptr && HasWorkerArrived() && GetCustomer() != nullptr &&
           GetStateMachine().IsInState(StateStationIdle::Instance());
}

void StationTreatmentTable::StopWorking()
{
    Station::StopWorking();
    Treatment* jar = Core::KindCast<Treatment>(GetSupplyItem());
    // Without a Treatment supply item, the overlay is left as the base class left it.
    if (jar == nullptr)
        return;
    ShowOverlay(false);
    jar->RemoveIfUsedUp();
}

void StationTreatmentTable::RunParticleScript(const TString& file, TVec3 /*offset*/)
{
    TLuaParticleSystem& particles = GetParticles();
    // The system is reset and both parameters are registered by address on each run; the colours
    // are written after spawning.
    particles.Reset();
    particles.RegisterCustomParam(kInitialColorName, &mInitialColor);
    particles.RegisterCustomParam(kFinalColorName, &mFinalColor);
    const TVec3 position = GetPosition();
    // Example: a position y of 500 and a picture 200 pixels tall spawn the particles at y 400,
    // depth 1. The passed offset is ignored.
    const TVec3 at(position.x, position.y - kParticleLift * static_cast<float>(GetTextureHeight()),
                   1.0f);
    Core::SpawnParticleSystem(&particles, TString(kStationsFolder) + GetFolderName() + "/" + file,
                              false, at);
    const Treatment* jar = Core::KindCast<Treatment>(GetSupplyItem());
    // Without a jar the particles are white. Example: a jar colour of (1, 0.5, 0) gives (1, 0.5,
    // 0, 0.6) fading to (1, 0.5, 0, 0).
    const TColor colour = jar != nullptr ? jar->GetCentreColour() : TColor(1.0f, 1.0f, 1.0f, 1.0f);
    mInitialColor.Set(colour.r, colour.g, colour.b, kInitialAlpha);
    mFinalColor.Set(colour.r, colour.g, colour.b, 0.0f);
}

void StationTreatmentTable::OnIdleEntered()
{
    // The plain variant is set before the base Idle handling runs.
    SetVariant(TString());
    Station::OnIdleEntered();
}

void StationTreatmentTable::OnWaitingSetupEnter()
{
    SetVariant(kDirtyVariant);
    RefreshGraphics();
    ShowOverlay(false);
}

void StationTreatmentTable::OnCustomerArrived()
{
    // The tutorial step and its reminder are raised only while the tutorial is running at arrival.
    if (IsTutorialRunning(*this)) {
        RaiseTutorialEvent(TutorialEvent::CustomerOnTreatmentTable, *this);
        // The tutorial may have ended with that step.
        RaiseReminderEvent(ReminderEvent::CustomerOnTreatmentTable, *this);
    }
    // Example: with no worker, TreatmentTableNeedsWorker is raised; with a worker still on the
    // way, nothing; with an arrived worker, PickTreatment.
    if (GetWorker() == nullptr)
        RaiseTutorialEvent(TutorialEvent::TreatmentTableNeedsWorker, *this);
    else if (HasWorkerArrived())
        RaiseTutorialEvent(TutorialEvent::PickTreatment, *this);
}

void StationTreatmentTable::OnClicked()
{
    if (GetCustomer() != nullptr)
        RaiseTutorialEvent(TutorialEvent::TreatmentTableCalled, *this);
}

void StationTreatmentTable::OnWorkerArrived()
{
    // A worker arriving at an empty table raises no tutorial event.
    if (GetCustomer() == nullptr)
        return;
    RaiseTutorialEvent(TutorialEvent::TreatmentTableCalled, *this);
    RaiseTutorialEvent(TutorialEvent::PickTreatment, *this);
}

} // namespace YOLT::Velmora
