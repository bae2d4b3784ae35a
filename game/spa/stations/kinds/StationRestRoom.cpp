/*
 * Sets up the rest room with a fixed picture, registers it with the given floor when there is one,
 * and leaves it Idle.
 */
#include "game/spa/stations/kinds/StationRestRoom.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/floor/SpaFloor.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationRestRoom::StationRestRoom(SpaFloor* floor) : Identified(StationKind::RestRoom)
{
    // The texture is set before anchoring, so the anchor uses this picture.
    GetSprite()->SetTexture(TTexture::Get(kPicture));
    AnchorAtBottomCentre();
    // With a null floor, registration is skipped and the station is still built.
    if (floor != nullptr)
        floor->SetRestRoom(this);
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
}

} // namespace YOLT::Velmora
