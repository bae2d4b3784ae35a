/*
 * Runs the jacuzzi as a pulsing station that needs set-up between customers. A reset enters
 * WaitingSetup, and both a reset and an upgrade show the empty variant; Idle shows the plain
 * picture. Entering WaitingSetup requests one refill per customer who wants a jacuzzi. A worker
 * can be called only in that waiting state with no worker and no customer, and a click goes to
 * CallJanitor.
 */
#include "game/spa/stations/kinds/StationJacuzzi.h"

#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/spa/stations/StationContacts.h"
#include "game/spa/stations/states/StateStationIdle.h"
#include "game/spa/stations/states/StateStationWaitingSetup.h"

namespace YOLT::Velmora {

StationJacuzzi::StationJacuzzi() : Identified(StationKind::Jacuzzi)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
    CreatePulse();
}

bool StationJacuzzi::SetUpgradeState(int32_t state)
{
    Entity::SetUpgradeState(state);
    // An upgrade shows the empty variant and hides the overlay whatever state the station is in,
    // and always reports success.
    SetVariant(kEmptyVariant);
    RefreshGraphics();
    ShowOverlay(false);
    return true;
}

void StationJacuzzi::Reset()
{
    Station::Reset();
    // Worker, customer and supply are cleared before WaitingSetup is entered, so CanCallWorker can
    // hold straight after a reset.
    SetCustomer(nullptr, false);
    SetWorker(nullptr, false);
    SetSupplyItem(nullptr);
    GetStateMachine().ChangeState(&StateStationWaitingSetup::Instance());
}

bool StationJacuzzi::CanCallWorker() const
{
    // Example: in WaitingSetup with nobody assigned this gives true; in the same state with a
    // customer already reserved it gives false.
    return GetStateMachine().IsInState(StateStationWaitingSetup::Instance()) &&
           GetWorker() == nullptr && GetCustomer() == nullptr;
}

bool StationJacuzzi::OnMouseDown(const TVec2& point)
{
    return CallJanitor(point);
}

void StationJacuzzi::OnIdleEntered()
{
    SetVariant(TString());
    RefreshGraphics();
    ShowOverlay(false);
}

void StationJacuzzi::OnWaitingSetupEnter()
{
    SetVariant(kEmptyVariant);
    RefreshGraphics();
    ShowOverlay(false);
    // The customer itself is unused: two waiting customers give two RequestRefill calls, and none
    // gives none.
    for (Core::Entity* customer : FindCustomersWanting(*this, StationKind::Jacuzzi)) {
        (void)customer;
        RequestRefill();
    }
}

void StationJacuzzi::OnWorkStarted()
{
    Station::OnWorkStarted();
    // Re-attached to the jacuzzi's own picture after the base start, so the overlay stays on the
    // jacuzzi.
    AttachSprite(GetOverlaySprite(), GetSprite().get());
}

void StationJacuzzi::RunParticleScript(const TString& file, TVec3 offset)
{
    // Example: an offset y of 0.2 becomes 0.3 before the base class runs the script.
    offset.y += kParticleDrop;
    Station::RunParticleScript(file, offset);
}

} // namespace YOLT::Velmora
