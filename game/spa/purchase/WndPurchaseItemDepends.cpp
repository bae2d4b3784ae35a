/*
 * Fills the dependency pop-up's title and description once its children exist, using the purchase
 * mode's selected record and the upgrade registry's dependency entry for the selected entity. Both
 * texts pass through PurchaseText. With no mode or no selection, nothing is written.
 */
#include "game/spa/purchase/WndPurchaseItemDepends.h"

#include "engine/ui/widgets/TText.h"
#include "game/core/data/UpgradeRecord.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/entity/Entity.h"
#include "game/spa/purchase/PurchaseTexts.h"
#include "game/spa/purchase/UpgradeActivity.h"

namespace YOLT::Velmora {

void WndPurchaseItemDepends::PostChildrenInit(const TWindowStyle& style)
{
    WndPurchaseWindow::PostChildrenInit(style);
    // Either label may be missing from the script, so each use below checks for null first.
    mTitle = FindChild<TText>("txtTitle");
    mDescription = FindChild<TText>("txtDescription");
    UpgradeActivity* mode = GetPurchaseMode();
    const UpgradeActivity::PendingPurchase* entry =
        mode != nullptr ? mode->GetSelectedRecord() : nullptr;
    if (entry == nullptr)
        return;
    // The title needs an offer as well as a record; without one, only the description can be
    // written.
    if (mTitle != nullptr && entry->offer != nullptr)
        mTitle->SetText(PurchaseText(entry->offer->title));
    // A missing description label ends the work here, so the registry is never searched.
    if (mDescription == nullptr)
        return;
    const Core::UpgradeRegistry::Dependency* dependency =
        Core::UpgradeRegistry::Instance().FindDependency(mode->GetSelectedEntity()->GetName());
    // An entity with no dependency entry, or with an empty message, gets kDefaultMessage's text
    // instead.
    const bool hasMessage = dependency != nullptr && dependency->message.Length() != 0;
    mDescription->SetText(
        PurchaseText(hasMessage ? dependency->message : TString(kDefaultMessage)));
}

} // namespace YOLT::Velmora
