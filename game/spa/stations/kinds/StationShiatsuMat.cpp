/*
 * Places the customer a little left of the mat and adds the host record's meditation bonus to the
 * base price.
 */
#include "game/spa/stations/kinds/StationShiatsuMat.h"

#include "game/core/data/GameUserData.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationShiatsuMat::StationShiatsuMat() : Identified(StationKind::ShiatsuMat)
{
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
    AnchorAtBottomCentre();
    // Example: a picture 200 pixels wide puts the customer 10 units left.
    SetCustomerOffset(TVec3(-0.05f * static_cast<float>(GetTextureWidth()), 0.0f, 0.0f));
}

float StationShiatsuMat::GetBasePrice() const
{
    Core::EntityHost* host = GetHost();
    // With no host the bonus is 0. Example: a base of 50 with a bonus of 5 gives 55.
    const int bonus = host != nullptr ? host->GetRecord().GetMeditationBonus() : 0;
    return Station::GetBasePrice() + static_cast<float>(bonus);
}

} // namespace YOLT::Velmora
