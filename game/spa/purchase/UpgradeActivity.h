#pragma once

// The purchase mode between days: an activity pushed in front of a spa level whose place
// (level, sublevel) has an unbought upgrade in the upgrade registry. It shows the level's
// room with a marker over every entity that can be bought or upgraded ("sale" over a
// station or decoration for sale, "hire" over a worker to hire, an animated arrow over
// an owned entity with a better state) and the recommendation sign over the entity
// whose offer has the lowest Priority other than 0.
//
// Hovering a marked entity previews its offered state and opens, beside it, the pop-up
// "wndpurchaseitem.lua" ("WndPurchaseItem": title, description, cash, price) or, while
// the entity depends on one with nothing bought, "wndpurchaseitemdepends.lua"
// ("WndPurchaseItemDepends"); leaving it restores the state it had. A click on the item
// pop-up opens "wndpurchaseconfirm.lua", whose Yes button calls PurchaseSelectedItem:
// the player pays (never more than the money there is), the entity takes the state, the
// upgrade is marked bought in the player's progress record and the entity gets its next
// marker, or none after its last upgrade.
//
// The HUD "wndupgradeactivity.lua" ("WndUpgradeActivity", under "WndGameParent") shows
// the cash ("txtCash") and the Finish button ("btnFinish"), which calls the Lua
// "DestroyUpgradeWindow"; the HUD's destruction pops the mode. End takes away what the
// player did not buy (entities still at state -1), applies Jade's speed upgrade and
// hands the room back to the level.
//
// Lua (published by the constructor in the window script, bound to this activity):
//   DestroyUpgradeWindow()
//
// The pop-up and the HUD are kept by weak handles (they die with their windows). The
// entities belong to the level's main layer, which does not change while the mode runs.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TRect.h"
#include "engine/ui/window/TPoint.h"
#include "engine/ui/window/TWindowRef.h"
#include "game/core/activity/BaseActivity.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TSprite;

namespace YOLT::Core {
struct UpgradeRecord;
namespace Tweening {
class AnimatedTSprite;
class Animator;
} // namespace Tweening
} // namespace YOLT::Core

namespace YOLT::Velmora {

class BaseLevel;

class UpgradeActivity : public Core::BaseActivity
{
public:
    static constexpr const char* kHudScript = "scripts/windows/wndupgradeactivity.lua";
    static constexpr int kStepsPerWake = 6;
    static constexpr int kRestStepsPerWake = 12;
    static constexpr const char* kItemScript = "scripts/windows/wndpurchaseitem.lua";
    static constexpr const char* kDependsScript = "scripts/windows/wndpurchaseitemdepends.lua";
    static constexpr const char* kConfirmCommand =
        "DoModal('scripts/windows/wndpurchaseconfirm.lua')";
    static constexpr const char* kHudParent = "WndGameParent";
    static constexpr const char* kHudName = "WndUpgradeActivity";
    static constexpr const char* kItemName = "WndPurchaseItem";
    static constexpr const char* kDependsName = "WndPurchaseItemDepends";
    static constexpr const char* kCashText = "txtCash";
    static constexpr const char* kFinishButton = "btnFinish";
    static constexpr const char* kMenuButton = "menu_open";
    static constexpr const char* kSaleImage = "common/stations/overlays/sale.png";
    static constexpr const char* kHireImage = "common/stations/overlays/hire.png";
    static constexpr const char* kUpgradeArrowImage = "common/stations/overlays/arrow_upgrade.png";
    static constexpr const char* kArrowScript = "scripts/styles/animatedarrows.lua";
    static constexpr const char* kArrowTable = "UpgradeArrow";
    static constexpr const char* kRecommendationImage = "common/stations/overlays/recomm.png";
    static constexpr const char* kPurchaseBarImage = "common/screens/purchase/purchase_bar.png";
    static constexpr const char* kStoryWindow = "wndstoryactivity.lua";
    // The lowest priority while nothing is recommended.
    static constexpr int32_t kNoRecommendation = 1000;

    // An entity's offer: the state it had before any preview and the upgrade offered.
    struct PendingPurchase
    {
        int32_t savedState = 0;
        const Core::UpgradeRecord* offer = nullptr; // the registry's
    };

    // For level (not owned; it must outlive the mode) at its place.
    UpgradeActivity(BaseLevel& level, int32_t levelIndex, int32_t sublevel);
    ~UpgradeActivity() override;

    // Pushes the purchase mode in front of level (with its purchase story and its
    // background particles) when the activity manager knows the level's place and the
    // registry has an unbought upgrade there; true when it did.
    static bool EnterIfDue(BaseLevel& level);
    // The game's current activity when it is the purchase mode, else null.
    static UpgradeActivity* GetCurrent();
    // Where a pop-up of width x height opens beside entity (screen rectangle) in an area
    // of areaWidth x areaHeight: right of the entity, or left of it when there is more
    // room on the left (at the left edge when it does not fit there either), kept inside
    // on the right; at the entity's top, pushed up to fit at the bottom.
    static TPoint PlacePopUp(const TRect& entity, int width, int height, int areaWidth,
                             int areaHeight);

    bool Start() override;
    void Update() override;
    void End() override;
    bool IsFinished() override { return false; }
    // The shop waits for the player and little moves: its markers' six steps together
    // move an arrow about a pixel on average and two and a half at most, so the room is
    // drawn about 21 times a second instead of at every step; once the player rests
    // (TWindowManager::IsPlayerResting), about 10 times a second.
    int GetStepsPerWake() const override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    void OnDisplayChanged() override;

    // Pays for the selected entity's offer, applies and records it; false when nothing
    // is selected or the money does not reach the cost (logged; nothing changes).
    bool PurchaseSelectedItem();
    // The Lua "DestroyUpgradeWindow": takes the HUD away (its deletion ends the mode).
    void DestroyUpgradeWindow();
    // Closes the hover pop-up and shows the Finish button again.
    void ClosePopUp();
    // What a pointer resting on entity does: the previous selection gets its own state
    // back and its pop-up closes; a candidate then shows its offered state and its pop-up
    // beside it, and the Finish button hides. Null, or an entity without an offer, only
    // clears.
    void Select(Core::Entity* entity);

    // ---- what the purchase windows and tests read ----
    Core::Entity* GetSelectedEntity() const { return mSelected; }
    // The selected entity's offer, or null when nothing is selected.
    const PendingPurchase* GetSelectedRecord() const;
    // The selected offer's cost; 0 when nothing is selected.
    float GetSelectedCost() const;
    BaseLevel& GetLevel() const { return mLevel; }
    const std::vector<Core::Entity*>& GetCandidates() const { return mCandidates; }
    const PendingPurchase* FindPendingPurchase(const Core::Entity* entity) const;
    // The marker's sprite over entity, or null.
    TSprite* FindMarker(const Core::Entity* entity) const;
    int32_t GetLowestPriority() const { return mLowestPriority; }
    TSprite& GetRecommendationSprite() const { return *mRecommendation; }
    TWindow* GetHudWindow() const { return mHud.Get(); }
    TWindow* GetPopUp() const { return mPopUp.Get(); }

protected:
    void DrawBackground() override;

private:
    struct Marker
    {
        Marker();
        Marker(Marker&&) noexcept;
        Marker& operator=(Marker&&) noexcept;
        ~Marker();

        Core::Entity* entity = nullptr;
        std::shared_ptr<TSprite> sprite;
        std::unique_ptr<Core::Tweening::AnimatedTSprite> animated;
        std::unique_ptr<Core::Tweening::Animator> animator;
    };

    void AddMarker(Core::Entity& entity);
    void RemoveMarker(const Core::Entity& entity);
    void PlaceRecommendation();
    void ClearSelection();
    // Closes the pop-up; showFinish: the Finish button comes back.
    void ClosePopUpWindow(bool showFinish);
    void OpenPopUp(Core::Entity& entity);
    void ShowPurchaseStory();
    void StepMarkers();
    void ShowCash() const;
    void ShowFinishButton(bool shown) const;
    // The day's menu button of the game window (the day's score texts stay, blank until
    // the day begins).
    static void ShowMenuButton(bool shown);
    const Core::UpgradeRecord* FindAvailableUpgrade(const Core::Entity& entity) const;
    Core::Entity* FindCandidateAt(const TPoint& point) const;
    static bool Hits(Core::Entity& entity, const TPoint& point);

    BaseLevel& mLevel;
    int32_t mLevelIndex = 0;
    int32_t mSublevel = 0;
    std::vector<Core::Entity*> mCandidates; // the level's
    std::map<const Core::Entity*, PendingPurchase> mPending;
    Core::Entity* mSelected = nullptr;
    TWindowRef mPopUp;
    TWindowRef mHud;
    int32_t mLowestPriority = kNoRecommendation;
    TString mPurchaseStory;
    bool mStoryHandled = false;
    // Drawn over the room under the activity's screen fit: the purchase bar, the
    // recommendation sign and the markers hang below it.
    std::shared_ptr<TSprite> mOverlayRoot;
    std::shared_ptr<TSprite> mRecommendation;
    std::shared_ptr<TSprite> mPurchaseBar;
    std::vector<Marker> mMarkers; // in the order they were made
};

} // namespace YOLT::Velmora
