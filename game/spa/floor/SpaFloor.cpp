/*
 * Finds a piece's spa day by casting its activity host to SpaFloor; a host of another kind, or
 * none, gives null.
 */
#include "game/spa/floor/SpaFloor.h"

#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityHost.h"

namespace YOLT::Velmora {

SpaFloor* SpaFloor::Of(const Core::Entity& piece)
{
    return Of(piece.GetHost());
}

SpaFloor* SpaFloor::Of(Core::EntityHost* host)
{
    return dynamic_cast<SpaFloor*>(host);
}

} // namespace YOLT::Velmora
