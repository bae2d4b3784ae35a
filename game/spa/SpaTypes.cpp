#include "game/spa/SpaTypes.h"

#include "game/core/activity/ActivityRegistry.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/stations/StationTypes.h"

namespace YOLT::Velmora {

void RegisterSpaTypes()
{
    Core::ActivityRegistry::Instance().Register("BaseLevel", &BaseLevel::Create);
    RegisterStationTypes();
}

} // namespace YOLT::Velmora
