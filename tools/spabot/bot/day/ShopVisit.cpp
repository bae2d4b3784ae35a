/*
 * Drives the shop between days with pointer input and game updates sent through the session. Play
 * loops until no UpgradeActivity is current. On each pass the dialog answers get the first say,
 * then ChooseOffer picks an offer and Buy takes it. Buy hovers with PointAt, clicks, waits for the
 * yes button, clicks it and judges success by the money falling. Every offer Buy starts on goes
 * into mTried whether or not it is bought, so ChooseOffer never picks it again and Play reaches
 * the finish button once the affordable untried offers run out.
 */
#include "tools/spabot/bot/day/ShopVisit.h"

#include "engine/foundation/math/TRect.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/data/UpgradeRecord.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/support/session/DialogAnswers.h"

#include <limits>

namespace YOLT::Velmora {

namespace {

constexpr const char* kYesButton = "btnYes";
// Points tried across an offer's bounds, in each direction, to rest the pointer on it.
constexpr int kGrid = 9;
// The question gets this long to open and to close.
constexpr int64_t kMostQuestionMs = 3000;

} // namespace

// Runs one update per started kStepMs, so a ms of 0 or less runs none.
void ShopVisit::Wait(int64_t ms)
{
    for (int64_t waited = 0; waited < ms; waited += SpaSession::kStepMs)
        mSession.Update();
}

Core::Entity* ShopVisit::ChooseOffer(UpgradeActivity& shop) const
{
    Core::BaseGame* game = Core::BaseGame::Instance();
    // Without a game there is no money to compare, so nothing is chosen.
    if (game == nullptr)
        return nullptr;
    const float money = game->GetMoney();
    Core::Entity* chosen = nullptr;
    int32_t bestPriority = std::numeric_limits<int32_t>::max();
    float bestCost = 0.0f;
    for (Core::Entity* entity : shop.GetCandidates()) {
        const UpgradeActivity::PendingPurchase* pending = shop.FindPendingPurchase(entity);
        // Entries without an offer, or whose offer Buy has already started on, are passed over.
        if (pending == nullptr || pending->offer == nullptr || mTried.contains(pending->offer))
            continue;
        const Core::UpgradeRecord& offer = *pending->offer;
        TString unmet;
        // Offers dearer than the money held now, or with an upgrade they depend on still missing,
        // are passed over.
        if (offer.cost > money || Core::UpgradeRegistry::Instance().GetUnmetDependency(
                                      game->GetUserData(), entity->GetName(), unmet))
            continue;
        // A priority of 0 or below ranks as the largest int32, so any positive priority beats it;
        // ties go to the lower cost. For example, offers with priority 2 at cost 50, priority 0 at
        // cost 10 and priority 2 at cost 30 give the priority 2 offer costing 30.
        const int32_t priority =
            offer.priority > 0 ? offer.priority : std::numeric_limits<int32_t>::max();
        // The first eligible entity is always taken, and later ones replace it only by ranking
        // higher.
        if (chosen == nullptr || priority < bestPriority ||
            (priority == bestPriority && offer.cost < bestCost)) {
            chosen = entity;
            bestPriority = priority;
            bestCost = offer.cost;
        }
    }
    return chosen;
}

bool ShopVisit::PointAt(UpgradeActivity& shop, Core::Entity& entity, TPoint& point)
{
    TRect bounds;
    entity.GetBounds(bounds, entity.GetParentWorldMatrix());
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // From the middle outwards, as a player aims at the middle of a picture first.
    for (int ring = 0; ring <= kGrid / 2; ++ring) {
        for (int row = -ring; row <= ring; ++row) {
            for (int column = -ring; column <= ring; ++column) {
                // Cells inside the current ring were visited on earlier rings, so only the border
                // is tried; the rings 0 to 4 cover the 9 by 9 grid, 81 points at most.
                if (row != -ring && row != ring && column != -ring && column != ring)
                    continue;
                // Column c lands at left + width * (2 * (c + 4) + 1) / 18, the centre of its cell.
                // With a width of 90, c = 0 gives 45 and c = -4 gives 5; multiplying before the
                // integer division keeps the rounding small.
                point = TPoint{bounds.left + width * (2 * (column + kGrid / 2) + 1) / (2 * kGrid),
                               bounds.top + height * (2 * (row + kGrid / 2) + 1) / (2 * kGrid)};
                mSession.MouseMove(point);
                // The first point where the shop selects entity is kept in point for the click
                // that follows.
                if (shop.GetSelectedEntity() == &entity)
                    return true;
            }
        }
    }
    return false;
}

bool ShopVisit::Buy(UpgradeActivity& shop, Core::Entity& entity)
{
    const UpgradeActivity::PendingPurchase* pending = shop.FindPendingPurchase(&entity);
    if (pending == nullptr || pending->offer == nullptr)
        return false;
    const Core::UpgradeRecord* offer = pending->offer;
    // The offer is marked as tried before any step can fail, so a failed purchase is not attempted
    // again.
    mTried.insert(offer);
    TPoint point;
    if (!PointAt(shop, entity, point))
        return false;
    // The pop-up shows before the player clicks.
    Wait(DialogAnswers::kReadMs);
    // The click lands on the same point that selected the offer.
    mSession.MouseDown(point);
    mSession.MouseUp(point);
    TWindow* yes = SpaSession::FindShownOnTop(kYesButton);
    // Polls for the yes button for at most kMostQuestionMs of updates.
    for (int64_t waited = 0; yes == nullptr && waited < kMostQuestionMs;
         waited += SpaSession::kStepMs) {
        mSession.Update();
        yes = SpaSession::FindShownOnTop(kYesButton);
    }
    if (yes == nullptr)
        return false;
    // The question's modal is remembered so that its closing can be seen as the top modal
    // changing.
    const TModalWindow* question = SpaSession::GetTopModal();
    Wait(DialogAnswers::kReadMs);
    const float before = Core::BaseGame::Instance()->GetMoney();
    mSession.Click(*yes);
    for (int64_t waited = 0; SpaSession::GetTopModal() == question && waited < kMostQuestionMs;
         waited += SpaSession::kStepMs)
        mSession.Update();
    // Success is judged only by the money having dropped.
    const bool bought = Core::BaseGame::Instance()->GetMoney() < before;
    mBought += bought ? 1 : 0;
    return bought;
}

bool ShopVisit::Play(std::string& error)
{
    // The player acts once the shop has shown its first frame: its purchase story opens
    // there.
    bool shown = false;
    // waited grows by one step per pass even when Buy ran its own updates, so kMostMs bounds the
    // passes rather than the exact game time.
    for (int64_t waited = 0; waited < kMostMs; waited += SpaSession::kStepMs) {
        UpgradeActivity* shop = UpgradeActivity::GetCurrent();
        // The mode has ended, or was never open.
        if (shop == nullptr)
            return true;
        // The first pass only updates; later passes act only when the dialog answers did nothing
        // and the game window is on top.
        if (shown && !mDialogs.Answer(mSession.GetGameTime()) && SpaSession::IsGameOnTop()) {
            if (Core::Entity* offer = ChooseOffer(*shop)) {
                Buy(*shop, *offer);
                // Skips this pass's update, since Buy has already run its own.
                continue;
            }
            // The pointer leaves the offers first: an offer's pop-up hides the button (the
            // pointer may rest on one after a purchase or a story's last button).
            mSession.MouseMove(TPoint{0, 0});
            TWindow* hud = shop->GetHudWindow();
            TWindow* finish =
                hud != nullptr ? hud->FindChild(UpgradeActivity::kFinishButton) : nullptr;
            // The button is clicked only once it is found and shown; otherwise the loop keeps
            // updating.
            if (finish != nullptr && finish->IsShown())
                mSession.Click(*finish);
        }
        mSession.Update();
        shown = true;
    }
    // The mode was still current after kMostMs worth of passes.
    error = "the purchase mode did not end";
    return false;
}

} // namespace YOLT::Velmora
