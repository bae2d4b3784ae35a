#include "game/spa/stations/kinds/StationRestRoom.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/states/StateStationIdle.h"

namespace YOLT::Velmora {

StationRestRoom::StationRestRoom() : Identified(StationKind::RestRoom)
{
    GetSprite()->SetTexture(TTexture::Get(kPicture));
    AnchorAtBottomCentre();
    if (BaseLevel* level = BaseLevel::GetCurrent())
        level->SetRestRoom(this);
    GetStateMachine().ChangeState(&StateStationIdle::Instance());
}

} // namespace YOLT::Velmora
