/*
 * Keeps the shower's working overlay on the shower's picture, reset to the origin and anchored at
 * its foot. It raises the shower's tutorial event when a customer arrives.
 */
#include "game/spa/stations/kinds/StationShower.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/spa/rules/TutorialEvent.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/stations/states/StateStationIdle.h"

#include <algorithm>

namespace YOLT::Velmora {

StationShower::StationShower() : Identified(StationKind::Shower)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
}

void StationShower::OnWorkStarted()
{
    Station::OnWorkStarted();
    const std::shared_ptr<TAnimatedSprite>& overlay = GetOverlaySprite();
    AttachSprite(overlay, GetSprite().get());
    // The position is zeroed before anchoring, so no earlier offset stays on the overlay after it
    // is re-attached.
    overlay->SetPosition(TVec2(0.0f, 0.0f));
    AnchorAtFoot(*overlay);
}

void StationShower::OnCustomerArrived()
{
    RaiseTutorialEvent(TutorialEvent::CustomerInShower, *this);
}

} // namespace YOLT::Velmora
