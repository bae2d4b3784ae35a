/*
 * Builds the purchase confirmation dialog. The constructor publishes two Lua functions that pass
 * the click on to the current purchase mode. PostChildrenInit then compares the player's money
 * with the selected offer's cost, which decides the description and whether Yes stays.
 */
#include "game/spa/purchase/WndPurchaseConfirm.h"

#include "engine/ui/widgets/TText.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltButton.h"
#include "game/spa/purchase/PurchaseTexts.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "game/spa/workers/Jade.h"

namespace YOLT::Velmora {

namespace {

// A worker the player hires: any walking entity but Jade, who is always there.
bool IsWorkerToHire(const Core::Entity* entity)
{
    return Core::KindCast<Core::MovableEntity>(entity) != nullptr &&
           Core::KindCast<Jade>(entity) == nullptr;
}

} // namespace

WndPurchaseConfirm::WndPurchaseConfirm()
{
    // Publishing happens in each constructor. Both functions are static and reach the mode through
    // GetPurchaseMode, not through a dialog instance.
    Core::ScriptPublisher<WndPurchaseConfirm>(Core::WindowScript::GetState())
        .AddFunction<&WndPurchaseConfirm::PurchaseSelectedItem>("PurchaseSelectedItem")
        .AddFunction<&WndPurchaseConfirm::DestroyPurchasePopUpWindow>("DestroyPurchasePopUpWindow");
}

void WndPurchaseConfirm::PurchaseSelectedItem()
{
    // Null while the current activity is not the purchase mode, and then the call does nothing.
    if (UpgradeActivity* mode = GetPurchaseMode())
        mode->PurchaseSelectedItem();
}

void WndPurchaseConfirm::DestroyPurchasePopUpWindow()
{
    if (UpgradeActivity* mode = GetPurchaseMode())
        mode->ClosePopUp();
}

void WndPurchaseConfirm::PostChildrenInit(const TWindowStyle& style)
{
    WndPurchaseWindow::PostChildrenInit(style);
    UpgradeActivity* mode = GetPurchaseMode();
    auto* description = FindChild<TText>("txtDescription");
    Core::BaseGame* game = Core::BaseGame::Instance();
    // With no game or no mode, money and cost both become 0, so the test 0 <= 0 takes the
    // affordable branch and Yes stays.
    const float money = game != nullptr ? game->GetMoney() : 0.0f;
    const float cost = mode != nullptr ? mode->GetSelectedCost() : 0.0f;
    const bool hiring = mode != nullptr && IsWorkerToHire(mode->GetSelectedEntity());
    // Equal is enough: money 50 against cost 50 keeps Yes.
    if (cost <= money) {
        if (hiring && description != nullptr)
            description->SetText(PurchaseText(kHireText));
        return;
    }
    LeaveOnlyNo();
    if (description != nullptr)
        description->SetText(PurchaseText(hiring ? kNoMoneyToHireText : kNoMoneyToPurchaseText));
}

void WndPurchaseConfirm::LeaveOnlyNo()
{
    auto* yes = FindChild<Core::YoltButton>("btnYes");
    if (yes == nullptr)
        return;
    // Clears only the shown bit and keeps the button's other flags.
    yes->SetFlags(yes->GetFlags() & ~kShown);
    TWindow* no = FindChild<TWindow>("btnNo");
    if (no == nullptr)
        return;
    // Half the dialog's width less a quarter of the button's, taken as an x on the
    // screen, not in the dialog: the same only for a dialog at the screen's left edge.
    const TRect screen = GetScreenRect();
    const auto half = static_cast<int>((screen.right - screen.left) * 0.5);
    const auto buttonWidth = static_cast<uint32_t>(no->GetWidth());
    // Example: a dialog 400 wide and a button 120 wide give half 200 and x = 200 - 30 = 170. Only
    // the converted x is used, and the button keeps its top.
    const auto x = static_cast<int>(half - buttonWidth * 0.25);
    const TPoint local = ScreenToLocal(TPoint{x, no->GetRect().top});
    no->MoveTo(local.x, no->GetRect().top);
}

} // namespace YOLT::Velmora
