#include "game/spa/SpaTypes.h"

#include "game/core/activity/ActivityRegistry.h"
#include "game/core/window/WindowClasses.h"
#include "game/spa/ambient/AmbientTypes.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/WndPurchaseConfirm.h"
#include "game/spa/purchase/WndPurchaseItem.h"
#include "game/spa/purchase/WndPurchaseItemDepends.h"
#include "game/spa/purchase/WndUpgradeActivity.h"
#include "game/spa/stations/StationTypes.h"
#include "game/spa/ui/WndLevelStats.h"
#include "game/spa/workers/WorkerTypes.h"

namespace YOLT::Velmora {

void ProvideSpaWindowClasses()
{
    Core::SetWindowClassCreator("WndLevelStats", &WndLevelStats::Create);
    Core::SetWindowClassCreator("WndUpgradeActivity", &WndUpgradeActivity::Create);
    Core::SetWindowClassCreator("WndPurchaseItem", &WndPurchaseItem::Create);
    Core::SetWindowClassCreator("WndPurchaseItemDepends", &WndPurchaseItemDepends::Create);
    Core::SetWindowClassCreator("WndPurchaseConfirm", &WndPurchaseConfirm::Create);
}

void RegisterSpaTypes()
{
    Core::ActivityRegistry::Instance().Register("BaseLevel", &BaseLevel::Create);
    RegisterStationTypes();
    RegisterWorkerTypes();
    RegisterAmbientTypes();
}

} // namespace YOLT::Velmora
