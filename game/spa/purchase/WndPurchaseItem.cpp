/*
 * Fills the item pop-up from the purchase mode's selected offer once its children exist. The
 * offer's title key gives the title and, with "_desc" appended, the description. The cash and
 * price lines are formatted from the game's money and the offer's cost.
 */
#include "game/spa/purchase/WndPurchaseItem.h"

#include "engine/ui/widgets/TText.h"
#include "game/core/data/UpgradeRecord.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/purchase/PurchaseTexts.h"
#include "game/spa/purchase/UpgradeActivity.h"

namespace YOLT::Velmora {

void WndPurchaseItem::PostChildrenInit(const TWindowStyle& style)
{
    WndPurchaseWindow::PostChildrenInit(style);
    mTitle = FindChild<TText>("txtTitle");
    mDescription = FindChild<TText>("txtDescription");
    mCost = FindChild<TText>("txtCost");
    mCash = FindChild<TText>("txtDisposablaCash");
    UpgradeActivity* mode = GetPurchaseMode();
    const UpgradeActivity::PendingPurchase* entry =
        mode != nullptr ? mode->GetSelectedRecord() : nullptr;
    // With no mode, no selection or no offer, the texts keep the script's content, but the child
    // pointers are stored anyway.
    if (entry == nullptr || entry->offer == nullptr)
        return;
    const Core::UpgradeRecord& offer = *entry->offer;
    if (mTitle != nullptr)
        mTitle->SetText(PurchaseText(offer.title));
    if (mDescription != nullptr)
        mDescription->SetText(PurchaseText(offer.title + "_desc"));
    if (Core::BaseGame* game = Core::BaseGame::Instance(); game != nullptr && mCash != nullptr)
        mCash->SetText(
            FormatLabelledCash(PurchaseText("cash"), static_cast<double>(game->GetMoney())));
    if (mCost != nullptr)
        mCost->SetText(FormatLabelledCash(PurchaseText("price"), static_cast<double>(offer.cost)));
}

} // namespace YOLT::Velmora
