/*
 * Finds a piece's customer roster by casting its activity; an activity that is not a roster gives
 * null.
 */
#include "game/spa/customers/CustomerRoster.h"

#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityHost.h"

namespace YOLT::Velmora {

CustomerRoster* CustomerRoster::Of(const Core::Entity& piece)
{
    return Of(piece.GetHost());
}

CustomerRoster* CustomerRoster::Of(Core::EntityHost* host)
{
    return dynamic_cast<CustomerRoster*>(host);
}

} // namespace YOLT::Velmora
