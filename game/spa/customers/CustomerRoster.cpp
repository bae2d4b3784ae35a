#include "game/spa/customers/CustomerRoster.h"

#include "game/core/entity/Entity.h"
#include "game/core/entity/EntityHost.h"

namespace YOLT::Velmora {

CustomerRoster* CustomerRoster::Of(const Core::Entity& piece)
{
    return dynamic_cast<CustomerRoster*>(piece.GetHost());
}

} // namespace YOLT::Velmora
