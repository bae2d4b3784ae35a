/*
 * Gathers the spa's start-up registrations into one call and offers a reset of its process-wide
 * objects. RegisterSpaTypes installs five window class creators, the "BaseLevel" activity, and
 * then the station, worker and ambient creators. ResetSpaState resets the configuration table, the
 * velocities, the patience time and the treatment shelf, and clears both event listeners.
 */
#include "game/spa/SpaTypes.h"

#include "game/core/WindowClasses.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/spa/AmbientTypes.h"
#include "game/spa/StationTypes.h"
#include "game/spa/WorkerTypes.h"
#include "game/spa/customers/CustomerEvents.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/WndPurchaseConfirm.h"
#include "game/spa/purchase/WndPurchaseItem.h"
#include "game/spa/purchase/WndPurchaseItemDepends.h"
#include "game/spa/purchase/WndUpgradeActivity.h"
#include "game/spa/rules/CustomerVelocities.h"
#include "game/spa/rules/StationConfigurationTable.h"
#include "game/spa/stations/StationEvents.h"
#include "game/spa/treatments/Treatment.h"
#include "game/spa/ui/WndLevelStats.h"

namespace YOLT::Velmora {

namespace {

// Each string is the window type a script asks for, and each is mapped to that class's Create
// function.
void ProvideSpaWindowClasses()
{
    Core::SetWindowClassCreator("WndLevelStats", &WndLevelStats::Create);
    Core::SetWindowClassCreator("WndUpgradeActivity", &WndUpgradeActivity::Create);
    Core::SetWindowClassCreator("WndPurchaseItem", &WndPurchaseItem::Create);
    Core::SetWindowClassCreator("WndPurchaseItemDepends", &WndPurchaseItemDepends::Create);
    Core::SetWindowClassCreator("WndPurchaseConfirm", &WndPurchaseConfirm::Create);
}

} // namespace

void RegisterSpaTypes()
{
    ProvideSpaWindowClasses();
    Core::ActivityRegistry::Instance().Register("BaseLevel", &BaseLevel::Create);
    RegisterStationTypes();
    RegisterWorkerTypes();
    RegisterAmbientTypes();
}

void ResetSpaState()
{
    StationConfigurationTable::Instance().Reset();
    CustomerVelocities::Instance().Reset();
    BaseLevel::ResetCustomerPatienceTime();
    Treatment::ResetShelf();
    // Null listeners detach whatever object received customer and station events until a new one
    // is set.
    SetCustomerEventListener(nullptr);
    SetStationEventListener(nullptr);
}

} // namespace YOLT::Velmora
