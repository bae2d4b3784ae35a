/*
 * Runs the shop between days as an activity over the level's room. EnterIfDue pushes it when the
 * day has an available upgrade. Start gathers the main layer's entities with an offer into
 * mCandidates and mPending and marks each. Hovering previews an offer by setting its entity's
 * upgrade state and opening a pop-up. PurchaseSelectedItem pays, records the purchase, and either
 * queues the next offer or retires the entity. End undoes an unbought preview, removes unsold sale
 * and hire entities, and hands the room back.
 */
#include "game/spa/purchase/UpgradeActivity.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/files/TFile.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UpgradeRegistry.h"
#include "game/core/display/FindBelowRoot.h"
#include "game/core/display/ScreenFit.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/sound/BGMManager.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/PurchaseTexts.h"
#include "game/spa/purchase/WndUpgradeActivity.h"
#include "game/spa/workers/Jade.h"

#include <cmath>

namespace YOLT::Velmora {

using Core::BaseGame;
using Core::Entity;
using Core::UpgradeRecord;
using Core::UpgradeRegistry;

namespace {

// How far above an entity's position its marker and the recommendation stand, in parts
// of its height.
constexpr float kMarkerRaise = 0.2f;
// The sale sign stands this much higher again than an upgrade marker.
constexpr float kSaleRaise = 0.1f;
constexpr float kRecommendationRaise = 0.4f;
// A pointer hits an entity on a pixel at least this opaque.
constexpr int kHoverAlpha = 1;
// The area a pop-up is kept inside when the HUD has no parent window.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

Core::GameUserData* GetProgress()
{
    BaseGame* game = BaseGame::Instance();
    return game != nullptr ? &game->GetUserData() : nullptr;
}

TModalWindow* GetTopModal()
{
    TWindowManager* windows = GetWindowManager();
    return windows != nullptr ? windows->GetTopModal() : nullptr;
}

} // namespace

UpgradeActivity::Marker::Marker() = default;
UpgradeActivity::Marker::Marker(Marker&&) noexcept = default;
UpgradeActivity::Marker& UpgradeActivity::Marker::operator=(Marker&&) noexcept = default;
UpgradeActivity::Marker::~Marker() = default;

UpgradeActivity::UpgradeActivity(BaseLevel& level, int32_t levelIndex, int32_t sublevel)
    : mLevel(level), mLevelIndex(levelIndex), mSublevel(sublevel)
{
    // DestroyUpgradeWindow becomes callable from window scripts under that name, tied to this
    // activity's lifeline.
    Core::ScriptPublisher(Core::WindowScript::GetState(), *this, GetLifeline())
        .Add<&UpgradeActivity::DestroyUpgradeWindow>("DestroyUpgradeWindow");
    mOverlayRoot = TSprite::Create(0);
    // The overlay root has no texture of its own; it carries the recommendation sign, the purchase
    // bar and every marker, all drawn with one matrix in Draw.
    mRecommendation = TSprite::Create(0, TTexture::Get(kRecommendationImage));
    mOverlayRoot->AddChild(mRecommendation);
    mPurchaseBar = TSprite::Create(0, TTexture::Get(kPurchaseBarImage));
    if (std::shared_ptr<TTexture> bar = mPurchaseBar->GetTexture()) {
        // Its top left corner at the overlay's origin.
        mPurchaseBar->SetPosition(TVec2(static_cast<float>(bar->GetWidth() / 2),
                                        static_cast<float>(bar->GetHeight() / 2)));
    }
    mOverlayRoot->AddChild(mPurchaseBar);
}

UpgradeActivity::~UpgradeActivity()
{
    // Animators go first, while the sprites they drive still exist; the pop-up closes without
    // bringing back Finish.
    for (Marker& marker : mMarkers)
        marker.animator.reset();
    ClosePopUpWindow(false);
}

bool UpgradeActivity::EnterIfDue(BaseLevel& level)
{
    BaseGame* game = BaseGame::Instance();
    Core::ActivityManager* manager = game != nullptr ? game->GetActivityManager() : nullptr;
    TString key;
    int32_t levelIndex = 0;
    int32_t sublevel = 0;
    // Only a level the activity manager holds a record for can open the shop, and only when the
    // registry offers something for that level and sublevel.
    if (manager == nullptr || !manager->GetActivityRecord(&level, key, levelIndex, sublevel))
        return false;
    if (!UpgradeRegistry::Instance().HasAvailableUpgrade(game->GetUserData(), levelIndex, sublevel))
        return false;
    auto mode = std::make_unique<UpgradeActivity>(level, levelIndex, sublevel);
    mode->SetAssetMap(level.GetAssetMap());
    mode->mPurchaseStory = level.GetPurchaseStory();
    // The raw pointer stays usable after the manager takes ownership, so the level's background
    // particles are added to the pushed mode.
    UpgradeActivity* pushed = mode.get();
    manager->PushActivity(std::move(mode));
    for (const auto& [system, position] : level.GetBackgroundParticles())
        pushed->AddBackgroundParticles(system, position);
    return true;
}

UpgradeActivity* UpgradeActivity::GetCurrent()
{
    BaseGame* game = BaseGame::Instance();
    return game != nullptr ? dynamic_cast<UpgradeActivity*>(game->GetCurrentActivity()) : nullptr;
}

TPoint UpgradeActivity::PlacePopUp(const TRect& entity, int width, int height, int areaWidth,
                                   int areaHeight)
{
    TPoint place{0, 0};
    // The pop-up goes on the side with more room. In an 800 x 600 area, an entity spanning 600 to
    // 700 leaves 100 on the right and 600 on the left, so a 150-wide pop-up stands at x 450. At
    // top 500, a 200-high one is lifted to y 400.
    if (areaWidth - entity.right < entity.left)
        place.x = width < entity.left ? entity.left - width : 0;
    else
        place.x = entity.right + width > areaWidth ? areaWidth - width : entity.right;
    place.y = entity.top + height > areaHeight ? areaHeight - height : entity.top;
    return place;
}

// ---- the mode's course ----

bool UpgradeActivity::Start()
{
    BaseActivity::Start();
    if (GetProgress() != nullptr) {
        Entity& layer = mLevel.GetMainLayer();
        // Each child with an offer becomes a candidate; its current upgrade state is saved so that
        // a preview can be undone.
        for (size_t i = 0; i < layer.GetChildCount(); ++i) {
            Entity* entity = layer.GetChild(i);
            const UpgradeRecord* offer = FindAvailableUpgrade(*entity);
            if (offer == nullptr)
                continue;
            mCandidates.push_back(entity);
            mPending[entity] = PendingPurchase{entity->GetUpgradeState(), offer};
            AddMarker(*entity);
        }
    }
    PlaceRecommendation();
    TWindowManager* windows = GetWindowManager();
    if (windows != nullptr && windows->GetRootWindow() != nullptr && FileExists(kHudScript)) {
        TWindow* root = windows->GetRootWindow();
        TWindow* parent = root->FindChild(kHudParent);
        // The HUD script runs under kHudParent when the root has one. The HUD is then looked up by
        // name, and stays empty when the script made no WndUpgradeActivity.
        windows->RunScriptFile(parent != nullptr ? parent : root, kHudScript);
        mHud = TWindowRef(KindCast<WndUpgradeActivity>(root->FindChild(kHudName)));
    }
    if (auto* hud = mHud.GetAs<WndUpgradeActivity>()) {
        // Deferred under a purchase story: its window plays the story's music first.
        if (BaseGame* game = BaseGame::Instance())
            game->GetMusic().PushSound(hud->GetBgm(), mPurchaseStory.Length() != 0);
        ShowCash();
    }
    // Hidden until End shows it again.
    ShowMenuButton(false);
    return true;
}

void UpgradeActivity::ShowMenuButton(bool shown)
{
    // The shop has its own bar: the day's menu button waits under it.
    Core::SetWindowVisible(Core::FindBelowRoot<TWindow>(kMenuButton), shown);
}

int UpgradeActivity::GetStepsPerWake() const
{
    const TWindowManager* windows = GetWindowManager();
    // Chosen on every call, so it follows the window manager's resting flag as it changes.
    return windows != nullptr && windows->IsPlayerResting() ? kRestStepsPerWake : kStepsPerWake;
}

void UpgradeActivity::Update()
{
    BaseActivity::Update();
    ShowPurchaseStory();
    StepMarkers();
}

void UpgradeActivity::ShowPurchaseStory()
{
    if (mStoryHandled || mPurchaseStory.Length() == 0)
        return;
    // Marked before the checks, so a won day or a missing window is tried once, not every frame.
    mStoryHandled = true;
    // Not again on a day the player has already won.
    BaseGame* game = BaseGame::Instance();
    if (game != nullptr &&
        game->GetUserData().GetSublevelState(mLevelIndex, mSublevel) >= Core::GameUserData::kPassed)
        return;
    if (!FileExists(TString(BaseLevel::kWindowScriptFolder) + kStoryWindow)) {
        TraceLog("ERROR: purchase: the story window %s%s is missing",
                 BaseLevel::kWindowScriptFolder, kStoryWindow);
        return;
    }
    // The story runs only when the modal's script loaded and is valid.
    if (TScript* script = Core::RunDoModal(kStoryWindow); script != nullptr && script->IsValid())
        Core::RunActivityScript(*script, mPurchaseStory);
}

void UpgradeActivity::StepMarkers()
{
    if (mMarkers.empty())
        return;
    // The first marker with an animator leads and ticks. The others jump to its frame so every
    // arrow moves in step, and tick on their own while the lead reports a negative frame. Sale and
    // hire signs have no animator and are skipped.
    Core::Tweening::Animator* lead = nullptr;
    for (Marker& marker : mMarkers) {
        if (marker.animator == nullptr)
            continue;
        if (lead == nullptr) {
            lead = marker.animator.get();
            lead->Tick();
        } else if (lead->GetCurrentFrame() >= 0) {
            marker.animator->GotoFrame(lead->GetCurrentFrame());
        } else {
            marker.animator->Tick();
        }
    }
}

void UpgradeActivity::End()
{
    // Clearing the selection first undoes an unbought preview before the candidates are shown.
    ClearSelection();
    ClosePopUpWindow(false);
    if (Jade* jade = mLevel.GetJade()) {
        jade->SetVisible(true);
        jade->ApplySpeedUpgrade();
    }
    // Candidates still listed were not bought out. One still at state -1 was never sold or hired
    // and leaves the room; any other is made visible.
    for (Entity* candidate : mCandidates) {
        if (candidate->GetUpgradeState() == -1)
            mLevel.RemoveEntity(candidate);
        else
            candidate->SetVisible(true);
    }
    mCandidates.clear();
    mPending.clear();
    // The room goes back to the level as it was before the mode.
    mLevel.GetMainLayer().Reset();
    mLevel.DetachRemovedEntities();
    ShowMenuButton(true);
    BaseActivity::End();
}

// ---- drawing ----

void UpgradeActivity::Draw()
{
    BaseActivity::Draw();
    mLevel.GetMainLayer().Draw(DrawState());
    // The overlay is drawn with the mode's main layer matrix, over the room drawn just before.
    mOverlayRoot->Draw(GetMainLayer().GetMatrix());
}

void UpgradeActivity::DrawBackground()
{
    mLevel.GetBackgroundLayer().Draw(DrawState());
}

void UpgradeActivity::OnDisplayChanged()
{
    BaseActivity::OnDisplayChanged();
    Core::RefitTextWindowToScreen(kCashText);
    Core::FitTextWindowToScreen(kCashText);
    Core::FitButtonWindowToScreen(kFinishButton);
    mLevel.OnDisplayChanged();
}

// ---- markers ----

const UpgradeRecord* UpgradeActivity::FindAvailableUpgrade(const Entity& entity) const
{
    const Core::GameUserData* progress = GetProgress();
    if (progress == nullptr)
        return nullptr;
    // Offers depend on the progress record, the entity's name and the day; without a game there is
    // none.
    return UpgradeRegistry::Instance().FindAvailableUpgrade(*progress, entity.GetName(),
                                                            mLevelIndex, mSublevel);
}

void UpgradeActivity::RemoveMarker(const Entity& entity)
{
    for (auto it = mMarkers.begin(); it != mMarkers.end(); ++it) {
        if (it->entity != &entity)
            continue;
        // One marker per entity: the first match goes, its animator before its sprite leaves the
        // overlay.
        it->animator.reset();
        mOverlayRoot->RemoveChild(it->sprite.get());
        mMarkers.erase(it);
        return;
    }
}

void UpgradeActivity::AddMarker(Entity& entity)
{
    // Any old marker goes first, so calling this after a purchase swaps the sign for the next
    // offer's, or removes it.
    RemoveMarker(entity);
    if (FindAvailableUpgrade(entity) == nullptr)
        return;
    const TVec3 position = entity.GetPosition();
    const auto height = static_cast<float>(entity.GetHeight());
    float x = position.x;
    float y = position.y - kMarkerRaise * height;
    Marker marker;
    marker.entity = &entity;
    // State -1 is an entity not yet owned: a movable one gets the hire sign, others the sale sign.
    // With height 140 and width 90, the hire sign stands 22 right and 28 + 20 up from the
    // position; a sale sign stands 28 + 14 up.
    if (entity.GetUpgradeState() == -1) {
        const char* image = kSaleImage;
        if (Core::KindCast<Core::MovableEntity>(&entity) != nullptr) {
            // A worker to hire: the sign stands by her shoulder.
            x += static_cast<float>(static_cast<unsigned>(entity.GetWidth()) / 4u);
            y -= std::trunc(height / 7.0f);
            image = kHireImage;
        } else {
            y -= kSaleRaise * height;
        }
        marker.sprite = TSprite::Create(0, TTexture::Get(image));
        marker.sprite->SetPosition(TVec2(x, y));
    } else {
        // Any other state gets the animated arrow, built from the arrow script and played at once.
        Core::CreateSpriteAnimator(marker.sprite, marker.animated, marker.animator, kArrowScript,
                                   kArrowTable, TTexture::Get(kUpgradeArrowImage), x, y);
        marker.animator->Play();
    }
    marker.sprite->SetVisible(true);
    mOverlayRoot->AddChild(marker.sprite);
    mMarkers.push_back(std::move(marker));
}

TSprite* UpgradeActivity::FindMarker(const Entity* entity) const
{
    for (const Marker& marker : mMarkers) {
        if (marker.entity == entity)
            return marker.sprite.get();
    }
    return nullptr;
}

void UpgradeActivity::PlaceRecommendation()
{
    Entity& layer = mLevel.GetMainLayer();
    for (size_t i = 0; i < layer.GetChildCount(); ++i) {
        Entity* entity = layer.GetChild(i);
        const UpgradeRecord* offer = FindAvailableUpgrade(*entity);
        // The lowest nonzero priority wins, the first in child order on a tie; priority 0 is never
        // recommended. The search only goes below the current mLowestPriority, which a purchase
        // resets to kNoRecommendation.
        if (offer == nullptr || offer->priority == 0 || offer->priority >= mLowestPriority)
            continue;
        mLowestPriority = offer->priority;
        const TVec3 position = entity->GetPosition();
        mRecommendation->SetPosition(
            TVec2(position.x,
                  position.y - kRecommendationRaise * static_cast<float>(entity->GetHeight())));
    }
    // The sign stays hidden when no entity beat kNoRecommendation.
    mRecommendation->SetVisible(mLowestPriority != kNoRecommendation);
}

// ---- hover and click ----

bool UpgradeActivity::Hits(Entity& entity, const TPoint& point)
{
    const TVec2 where(static_cast<float>(point.x), static_cast<float>(point.y));
    // Tested in the parent's world space, pixel by pixel.
    return entity.HitTest(where, entity.GetParentWorldMatrix(), kHoverAlpha) != nullptr;
}

Entity* UpgradeActivity::FindCandidateAt(const TPoint& point) const
{
    for (Entity* candidate : mCandidates) {
        // Only candidates with an open offer answer, the first hit in candidate order.
        if (mPending.contains(candidate) && Hits(*candidate, point))
            return candidate;
    }
    return nullptr;
}

bool UpgradeActivity::OnMouseMove(const TPoint& point)
{
    if (BaseActivity::OnMouseMove(point))
        return true;
    // Staying over the selected entity keeps its preview and pop-up instead of rebuilding them
    // each move.
    if (mSelected != nullptr && Hits(*mSelected, point))
        return true;
    Entity* entity = FindCandidateAt(point);
    // Null clears the selection and closes the pop-up.
    Select(entity);
    return entity != nullptr;
}

void UpgradeActivity::Select(Entity* entity)
{
    ClearSelection();
    ClosePopUp();
    const auto pending = mPending.find(entity);
    if (entity == nullptr || pending == mPending.end() || pending->second.offer == nullptr)
        return;
    mSelected = entity;
    // The entity shows the offered state while selected; ClearSelection puts the saved state back.
    entity->SetUpgradeState(pending->second.offer->state);
    OpenPopUp(*entity);
    ShowFinishButton(false);
}

void UpgradeActivity::OpenPopUp(Entity& entity)
{
    TWindowManager* windows = GetWindowManager();
    TModalWindow* top = GetTopModal();
    Core::GameUserData* progress = GetProgress();
    if (windows == nullptr || top == nullptr || progress == nullptr)
        return;
    TString message;
    const char* script = nullptr;
    const char* name = nullptr;
    // An unmet dependency wins over an offer: its own pop-up is shown instead of the offer's.
    if (UpgradeRegistry::Instance().GetUnmetDependency(*progress, entity.GetName(), message)) {
        script = kDependsScript;
        name = kDependsName;
    } else if (FindAvailableUpgrade(entity) != nullptr) {
        script = kItemScript;
        name = kItemName;
    }
    if (script == nullptr)
        return;
    if (!FileExists(script)) {
        TraceLog("ERROR: purchase: the pop-up %s is missing", script);
        return;
    }
    windows->RunScriptFile(top, script);
    TWindow* popUp = top->FindChild(name);
    mPopUp = TWindowRef(popUp);
    if (popUp == nullptr)
        return;
    TRect bounds;
    // Bounds come in screen space through the parent world matrix. The chosen place is converted
    // to the pop-up parent's local coordinates before the move.
    entity.GetBounds(bounds, entity.GetParentWorldMatrix());
    // The pop-up stays on the screen the HUD lies in. It may stand over the HUD's bar:
    // Finish, hidden while it is open, comes back as the pointer leaves the offer.
    const TWindow* hud = mHud.Get();
    const TWindow* screen = hud != nullptr ? hud->GetParent() : nullptr;
    const TPoint place = PlacePopUp(bounds, popUp->GetWidth(), popUp->GetHeight(),
                                    screen != nullptr ? screen->GetWidth() : kScreenWidth,
                                    screen != nullptr ? screen->GetHeight() : kScreenHeight);
    const TPoint local =
        popUp->GetParent() != nullptr ? popUp->GetParent()->ScreenToLocal(place) : place;
    popUp->MoveTo(local.x, local.y);
}

bool UpgradeActivity::OnMouseDown(const TPoint& point)
{
    BaseActivity::OnMouseDown(point);
    TWindowManager* windows = GetWindowManager();
    TModalWindow* top = GetTopModal();
    TWindow* popUp = mPopUp.Get();
    if (windows == nullptr || top == nullptr || popUp == nullptr || mSelected == nullptr)
        return true;
    // Only an offer that can be bought asks for confirmation, not a missing dependency.
    if (top->FindChild(kItemName) == popUp)
        windows->RunScriptString(top, kConfirmCommand);
    return true;
}

void UpgradeActivity::ClearSelection()
{
    if (mSelected == nullptr)
        return;
    if (const PendingPurchase* pending = FindPendingPurchase(mSelected))
        mSelected->SetUpgradeState(pending->savedState);
    mSelected = nullptr;
}

void UpgradeActivity::ClosePopUp()
{
    ClosePopUpWindow(true);
}

void UpgradeActivity::ClosePopUpWindow(bool showFinish)
{
    TWindow* popUp = mPopUp.Get();
    // The reference is dropped first, so nothing reaches the window once it is detached. Its
    // deletion is left to the window manager's schedule, or happens at the end of this call
    // without one.
    mPopUp.Reset();
    if (showFinish)
        ShowFinishButton(true);
    TWindowManager* windows = GetWindowManager();
    if (popUp == nullptr || popUp->GetParent() == nullptr)
        return;
    std::unique_ptr<TWindow> removed = popUp->GetParent()->RemoveChild(popUp);
    if (windows != nullptr)
        windows->ScheduleDelete(std::move(removed));
}

// ---- the purchase ----

const UpgradeActivity::PendingPurchase*
UpgradeActivity::FindPendingPurchase(const Entity* entity) const
{
    const auto found = mPending.find(entity);
    return found != mPending.end() ? &found->second : nullptr;
}

const UpgradeActivity::PendingPurchase* UpgradeActivity::GetSelectedRecord() const
{
    return mSelected != nullptr ? FindPendingPurchase(mSelected) : nullptr;
}

float UpgradeActivity::GetSelectedCost() const
{
    const PendingPurchase* pending = GetSelectedRecord();
    // 0 when nothing is selected or the selection has no offer.
    return pending != nullptr && pending->offer != nullptr ? pending->offer->cost : 0.0f;
}

bool UpgradeActivity::PurchaseSelectedItem()
{
    BaseGame* game = BaseGame::Instance();
    const PendingPurchase* pending = GetSelectedRecord();
    if (game == nullptr || pending == nullptr || pending->offer == nullptr)
        return false;
    const UpgradeRecord& offer = *pending->offer;
    // The player's money decides; a short purse logs and changes nothing.
    if (game->GetMoney() < offer.cost) {
        TraceLog("ERROR: purchase: %s costs $%.2f, the player has $%.2f: not bought",
                 offer.title.CStr(), static_cast<double>(offer.cost),
                 static_cast<double>(game->GetMoney()));
        return false;
    }
    Entity& entity = *mSelected;
    game->AddMoney(-offer.cost);
    entity.SetUpgradeState(offer.state);
    // The registry records the state bought for this entity's name, which changes what
    // FindAvailableUpgrade answers next.
    UpgradeRegistry::Instance().MarkBought(game->GetUserData(), entity.GetName(), offer.state);
    AddMarker(entity);
    // The recommendation is searched afresh, since the bought item may have held it.
    mLowestPriority = kNoRecommendation;
    PlaceRecommendation();
    if (const UpgradeRecord* next = FindAvailableUpgrade(entity)) {
        // The saved state becomes the bought one, so a later ClearSelection keeps the purchase.
        mPending[&entity] = PendingPurchase{entity.GetUpgradeState(), next};
    } else {
        // With nothing more to offer, the entity leaves the candidates for good and stays visible.
        std::erase(mCandidates, &entity);
        mPending.erase(&entity);
        entity.SetVisible(true);
    }
    ShowCash();
    // mSelected is emptied before the pop-up closes, and ClosePopUp brings Finish back.
    mSelected = nullptr;
    ClosePopUp();
    return true;
}

void UpgradeActivity::DestroyUpgradeWindow()
{
    // Same order as ClosePopUpWindow: forget, detach, then schedule the deletion.
    TWindow* hud = mHud.Get();
    mHud.Reset();
    TWindowManager* windows = GetWindowManager();
    if (hud == nullptr || hud->GetParent() == nullptr)
        return;
    std::unique_ptr<TWindow> removed = hud->GetParent()->RemoveChild(hud);
    if (windows != nullptr)
        windows->ScheduleDelete(std::move(removed));
}

// ---- the HUD ----

void UpgradeActivity::ShowCash() const
{
    TWindow* hud = mHud.Get();
    BaseGame* game = BaseGame::Instance();
    if (hud == nullptr || game == nullptr)
        return;
    // The cash text is found by name in the HUD on each call.
    if (auto* cash = KindCast<TText>(hud->FindChild(kCashText)))
        cash->SetText(FormatCash(static_cast<double>(game->GetMoney())));
}

void UpgradeActivity::ShowFinishButton(bool shown) const
{
    if (TWindow* hud = mHud.Get())
        Core::SetWindowVisible(hud->FindChild(kFinishButton), shown);
}

} // namespace YOLT::Velmora
