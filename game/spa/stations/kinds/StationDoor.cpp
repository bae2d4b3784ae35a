/*
 * Keeps one door sprite hanging from either the station's picture or the customer's. The station
 * loads the door's picture from the part name and the current state string.
 */
#include "game/spa/stations/kinds/StationDoor.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/spa/stations/Station.h"

#include <algorithm>

namespace YOLT::Velmora {

StationDoor::StationDoor(Station& station) : mStation(station), mSprite(TSprite::Create(0))
{
    // The sprite hangs from the station's picture at once but has no picture until Refresh runs.
    Station::AttachSprite(mSprite, station.GetSprite().get());
}

StationDoor::~StationDoor()
{
    // Detaches from whichever picture holds it now, the station's or the customer's; a sprite with
    // no parent is left alone.
    if (TSprite* parent = mSprite->GetParent())
        parent->RemoveChild(mSprite.get());
}

void StationDoor::Refresh()
{
    mStation.LoadPicture(mSprite, kPart);
    Station::AnchorAtFoot(*mSprite);
    mSprite->SetVisible(true);
}

void StationDoor::CloseOverCustomer()
{
    Station::AttachSprite(mSprite, mStation.GetCustomerSpriteOrOwn());
}

void StationDoor::BackToStation()
{
    Station::AttachSprite(mSprite, mStation.GetSprite().get());
}

} // namespace YOLT::Velmora
