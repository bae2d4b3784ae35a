#pragma once

// The level selector (window type "WndLevelSelectorX", built by "wndlevelselectorx.lua"):
// a map of the ten countries, scrolled sideways, with five sublevel buttons each, a star
// on the newest playable sublevel and a side bar of minigame buttons. It reads the
// player's progress record and the activity catalogue; it writes only the record's
// seen-progress markers and the minigames' launched flags, and saves the record.
//
// The window script gives it:
//   style "bgm"                     the music it sets
//   style "sublevelDisabledMatrix"  a colour matrix table for the locked sublevel badge
//   style "pos"                     {btn_L_S = {x = , y = }, ...}: sublevel buttons' places
//   style "posImg"                  {level_usa = {x = , y = }, ...}: country pictures'
//                                   centres on the map (0 to 65535)
//   "buttonContainer"               a window holding the YoltButtons "btn_L_S" (L the
//                                   level 0-9, S the sublevel 0-4)
//   "btnNext", "btnBack"            scroll arrows (hidden at their end of the map)
//   "left_bar"                      the side bar, slid out as far as the rightmost
//                                   unlocked minigame button plus 15 pixels
//   one YoltButton per catalogue minigame, named by its factory name
// Missing windows and style tables are passed over; a country picture that cannot be
// had is left out (one log line).
//
// Pictures under "common/screens/level_select/": "background" (600 high, any width of
// at least 800, cut into 1024-pixel pages as they come into view), "current_star.png",
// "sublevel_open.png" (a won sublevel; also, through the disabled matrix, the badge of a
// locked one), "sublevel_expert.png" (won at the expert mark), and the ten country
// pictures "level_usa" ... "level_france" (greyed while none of its sublevels is playable).
//
// A sublevel button starts its day through a transition to the loading window. The first
// button of a newly unlocked level first opens the level's story, then its starting
// minigame, which leads into the level; the story of a level without a starting minigame
// (or with one the catalogue lacks, or one that does not start) leads into the level's
// first day, and a level without a story keeps its ordinary button. An activity key the catalogue
// or the activity registry does not know is refused with a log line and the selector stays.
//
// Lua (published by the constructor; scripts use these names):
//   ScrollForward()  ScrollBack()  StopScroll()
//   LaunchMiniGame(name, continue)   the minigame at the player's tier
// Keys: right and left arrows scroll while held.
// Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/data/GameUserData.h"
#include "game/core/graphics/ColorMatrix.h"
#include "game/core/widgets/LevelButtonOverrideAction.h"
#include "game/core/windows/DecorationPace.h"
#include "game/shell/MiniGameDifficultyTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TLuaTable;
class TSprite;
class TTexture;

namespace YOLT::Core {

class ActivityManager;
class RefreshTaskRegistration;
class YoltButton;

class WndLevelSelectorX : public TWindowIdentified<WndLevelSelectorX, TWindow, "WndLevelSelectorX">,
                          public PendingMinigameTarget
{
public:
    static constexpr int kViewWidth = 800;
    static constexpr int kViewHeight = 600;
    static constexpr int kPageWidth = 1024;
    static constexpr int kPeriodMs = 16;
    // Once the player rests, the selector is updated (and the marker drawn) this often.
    static constexpr int kRestPeriodMs = 100;
    // A press on a locked (disabled) sublevel button.
    static constexpr int kLockedPressMessage = 1000;
    static constexpr float kScrollPixelsPerMs = 0.625f;
    // The marker on the newest playable sublevel: each kPeriodMs step turns the star and
    // moves its glow's pulse by these angles. A busy update is one step, whatever the time
    // between; a rest update stands for the steps of the time since the previous update
    // on the selector's clock (DecorationPace::TakeBusySteps), so the marker keeps its
    // speed while the player rests.
    static constexpr int kStarDegreesPerStep = 1;
    static constexpr int kGlowDegreesPerStep = 5;
    static constexpr int kBarMargin = 15;

    static constexpr const char* kFolder = "common/screens/level_select/";
    static constexpr const char* kBackground = "common/screens/level_select/background?slow";
    static constexpr const char* kStar = "common/screens/level_select/current_star.png";
    static constexpr const char* kOpenBadge = "common/screens/level_select/sublevel_open.png";
    static constexpr const char* kExpertBadge = "common/screens/level_select/sublevel_expert.png";
    static constexpr const char* kParticle = "particlesystems/level_select_particle.lua";
    static constexpr const char* kSandalwoodReminder = "scripts/windows/wndsandalwoodreminder.lua";
    static constexpr const char* kMixerReminder = "scripts/windows/wndmixerreminder.lua";
    static constexpr const char* kCustomizationReminder =
        "scripts/windows/wndcustomizationreminder.lua";
    static constexpr const char* kCountryNames[GameUserData::kLevelCount] = {
        "level_usa",   "level_mexico", "level_japan",  "level_india",     "level_peru",
        "level_china", "level_swiss",  "level_africa", "level_australia", "level_france"};

    WndLevelSelectorX();
    ~WndLevelSelectorX() override;

    void Init(const TWindowStyle& style) override;
    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    bool OnMessage(TMessage* message) override;
    // Every kPeriodMs (kRestPeriodMs once the player rests): the star and the glow by
    // their angles, the scroll by the time passed on the selector's clock since the last
    // update, and a pending minigame's launch (false: the selector is being replaced).
    bool Update() override;
    bool OnKeyDown(int key, int flags) override;
    bool OnKeyUp(int key) override;

    // The map's scroll offset x (0 at the left end, 800 - background width at the right).
    void SetScroll(int x);
    int GetScroll() const { return mScroll; }
    // +1 forward, -1 back, 0 still.
    void SetScrollDirection(int direction) { mDirection = direction; }
    int GetScrollDirection() const { return mDirection; }
    // Starts the transition to the loading window of key (a sublevel's or a tier's
    // number); false, with a log line, for a key the catalogue or the registry lacks, and
    // while another transition runs.
    bool StartLevelLoad(const TString& key, int32_t number, bool includeCommon,
                        bool continueToLevel);
    // Pops the music and starts level's sublevel.
    bool LaunchSublevel(int level, int sublevel);
    // Pops the music and starts the minigame at the player's tier.
    bool LaunchMiniGame(const TString& name, bool continueToLevel);
    // The minigame a story leads into, launched at the next update; empty, or when it does
    // not start: the first day of the level whose story it was.
    void SetPendingMinigame(const TString& name) override;
    const TString& GetPendingMinigame() const { return mPendingMiniGame; }
    // Whether a launch waits for the next update.
    bool IsLaunchPending() const { return mLaunchPending; }
    // After the display got its surfaces back: every generated texture made again.
    void RebuildTextures();

    YoltButton* GetCurrentButton() const { return mCurrentButton; }
    int GetBackgroundWidth() const;
    // The widths of the background pages made so far, by page index.
    std::map<int, int> GetPageWidths() const;
    const std::shared_ptr<TSprite>& GetRootSprite() const { return mRoot; }
    // The sprite of country (0-9), or null when its picture could not be had.
    TSprite* GetCountrySprite(int country) const;
    const std::shared_ptr<TTexture>& GetDisabledBadge() const { return mDisabledBadge; }
    const MiniGameDifficultyTable& GetDifficultyTable() const { return mDifficulty; }
    // The marker's star angle and glow phase, in radians below a full turn.
    float GetStarAngle() const { return mStarAngle; }
    // The period the selector is updated at now (kPeriodMs or kRestPeriodMs).
    int GetUpdatePeriod() const { return mPace.GetPeriod(); }
    float GetGlowPhase() const { return mGlowPhase; }

private:
    struct Page
    {
        std::shared_ptr<TSprite> sprite;
        std::shared_ptr<TTexture> texture;
    };
    struct Country
    {
        std::shared_ptr<TSprite> sprite;
        std::shared_ptr<TTexture> texture;
        TString textureName;
    };

    void ScrollForward() { mDirection = 1; }
    void ScrollBack() { mDirection = -1; }
    void StopScroll() { mDirection = 0; }
    void LaunchMiniGameFromScript(TString name, bool continueToLevel);

    void MakeDisabledBadge();
    void MakeGlow();
    // The star and its glow steps kPeriodMs steps on.
    void TurnMarker(int steps);
    void SetupSublevelButtons(TLuaTable& positions);
    void MakeBackgroundPage(int page);
    void LoadCountryImages(TLuaTable* positions);
    void AddCountryImage(int country, TLuaTable* positions);
    void ShadeLockedCountries();
    void RefreshMiniGameBar();
    void RunReminder(const char* script);
    void SetUpNewLevelStory();
    void FocusCurrentSublevel();
    // The pending launch; false when nothing started.
    bool LaunchPending();
    void MarkLaunched(const TString& miniGame);
    TWindow* ButtonContainer();
    YoltButton* FindButton(const TString& name);
    // The running game's record and catalogue; null without a game.
    static GameUserData* Record();
    static ActivityManager* Activities();

    TLifeline mLifeline;
    std::map<int, Page> mPages;
    std::shared_ptr<TTexture> mBackground;
    std::shared_ptr<TSprite> mRoot;
    int mScroll = 0;
    int mDirection = 0;
    TString mPendingMiniGame;
    bool mLaunchPending = false;
    int mStoryLevel = -1; // the level whose story the override action opens
    MiniGameDifficultyTable mDifficulty;
    std::map<int, Country> mCountries;
    YoltButton* mCurrentButton = nullptr; // a child of the container
    std::shared_ptr<TSprite> mStarHolder;
    std::shared_ptr<TSprite> mStar;
    std::shared_ptr<TSprite> mGlow;
    DecorationPace mPace{kPeriodMs, kRestPeriodMs};
    // The marker's steps so far, less whole turns of both angles: the angles are made
    // from it, so that they never gather rounding however long the selector stays open.
    int mMarkerStep = 0;
    float mStarAngle = 0.0f;      // radians
    float mGlowPhase = 0.0f;      // radians
    uint32_t mPreviousUpdate = 0; // this selector's clock at its previous update
    std::unique_ptr<RefreshTaskRegistration> mRefreshTask;
    ColorMatrix mDisabledMatrix;
    // Kept from the disabled badge's making for the buttons, so that it is read once.
    std::shared_ptr<TTexture> mOpenBadge;
    std::shared_ptr<TTexture> mDisabledBadge;
};

} // namespace YOLT::Core
