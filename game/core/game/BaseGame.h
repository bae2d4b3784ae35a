#pragma once

// The one game object of the process. It owns the music stack, the current player's
// progress record, the game's random generator, the heroine's picture in the player's
// colours (HeroinePicture), the stack of asset maps used while loading and the glow
// cache, and it holds the running activities and the screen transitions. The game
// window hands it its frame steps, its drawing and its input (WndGame); it passes them
// to the current activity, decides when that activity ends and which window comes next.
// Every game class reaches it through BaseGame::Instance.
//
// An activity ends when it reports finished after a step, or at the first step after
// the Lua "ReturnToLevelSelector" (without that step). What follows is decided here, in
// one place: a finished activity whose GetWhatFollows is WhatFollows::LevelReached (a
// minigame that opened a level) hands over to the level the record reached through the
// level launcher (the loading window, which ends it when it starts the level); without a
// level reached or a launcher, or when the loading window does not open, and for every
// other end, a fade swaps the top modal window for "wndlevelselectorx.lua", or
// "wndendingcomic.lua" after the final activity;
// just before the next window opens, every activity is popped, the pictures kept for it
// are let go of (AssetMapStack::ReleaseRetained) and the allocator hands the memory they
// freed back to the system (a line in the log says how much), so that day after day the
// resident set stays where it was. While a transition runs
// nothing more is started: the finished activity keeps stepping until the transition
// has popped it.
//
// The game object builds its activity manager (which reads the activity catalogue);
// SetActivities may put another stack of activities in its place. The screen transitions
// come in through SetTransitions; until the game has them, windows that would open
// through a fade open at once (said once in the log). The level launcher comes in through
// SetLevelLauncher.
//
// Lua (published by the constructor in the window script; scripts use these names):
//   ReturnToLevelSelector()            the current activity ends at the next step
//   SwapToModalWithTransition(script)  the top modal window becomes script, with a fade
//   DoModalWithTransition(script)      script opens above the top modal, with a fade
//   FadeOut()                          the screen fades out
//
// Main thread only.

#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/script/TLifeline.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/AssetMapStack.h"
#include "game/core/sound/BGMManager.h"

#include <cstdint>
#include <memory>

class TAnimatedTexture;
class TTexture;

namespace YOLT::Core {

namespace Texture {
class GlowManager;
}

class ActivityManager;
class ActivityStack;
class LevelLauncher;
class RefreshTaskRegistration;
class GameActivity;
class ScreenTransitions;

class BaseGame
{
public:
    static constexpr const char* kLevelSelector = "wndlevelselectorx.lua";
    static constexpr const char* kEndingComic = "wndendingcomic.lua";
    // Logged once the popped activities' memory went back to the system: the resident
    // set after and before, in MB (-1 where the system cannot say).
    static constexpr const char* kMemoryReturnedLog =
        "game: the activities ended: %.1f MB resident, %.1f MB before their memory went back";

    // Makes the one game object (a second call replaces it). After the main script ran.
    static BaseGame& Create();
    // Deletes it; Instance is null afterwards. Safe without one.
    static void Destroy();
    // The game object, or null outside Create and Destroy.
    static BaseGame* Instance();

    virtual ~BaseGame();
    BaseGame(const BaseGame&) = delete;
    BaseGame& operator=(const BaseGame&) = delete;

    // ---- activities and transitions ----
    void SetActivities(std::unique_ptr<ActivityStack> activities);
    void SetTransitions(std::unique_ptr<ScreenTransitions> transitions);
    void SetLevelLauncher(std::unique_ptr<LevelLauncher> launcher);
    // The front of the activity stack, or null.
    GameActivity* GetCurrentActivity() const;
    // The activity manager, or null when SetActivities put another stack in its place.
    ActivityManager* GetActivityManager() const;

    // ---- what the game window hands on ----
    // One fixed step: see the banner.
    void Update();
    // The current activity inside Begin2d and End2d; nothing without one.
    void Draw();
    // The current activity's answer; false without one.
    bool OnMouseDown(const TPoint& point);
    bool OnRightMouseDown(const TPoint& point);
    bool OnMouseUp(const TPoint& point);
    bool OnMouseMove(const TPoint& point);
    bool OnKeyDown(int key, int flags);
    // The display mode changed: the current activity re-places its windows.
    void OnDisplayChanged();
    // Reads the upgrade catalogue (level/upgrades.lua) into the upgrade registry. True.
    bool RegisterUpgradeFunctions();

    // Ends the current activity and opens the next window (see the banner); nothing while
    // a transition runs.
    void EndCurrentActivity();
    // The Lua "ReturnToLevelSelector".
    void ReturnToLevelSelector() { mReturnToSelector = true; }

    // ---- the rest of the game object ----
    BGMManager& GetMusic() { return mMusic; }
    GameUserData& GetUserData() { return mUserData; }
    TMersenneTwister& GetRandom() { return mRandom; }
    AssetMapStack& GetAssetMaps() { return mAssetMaps; }
    void AddEarnings(float amount);
    // Negative for purchases.
    void AddMoney(float amount);
    float GetMoney() const;

    // The heroine's picture in the player's colours, composed first when there is none
    // (null when it cannot be had).
    std::shared_ptr<TAnimatedTexture> GetJadeModel();
    // Drops it: the next GetJadeModel composes it from the progress record as it is then.
    void ReleaseJadeModel() { mJadeModel.reset(); }
    // The players' handler for another player taking over (UserManager): the game
    // object's heroine picture is dropped, so that it is composed again in the new
    // player's colours once the new player's record is loaded. Nothing without a game.
    static void OnPlayerChanged();
    void BuildJadeModel();
    // The glow cache's glow of source.
    std::shared_ptr<TTexture> GetGlowTexture(const std::shared_ptr<TTexture>& source,
                                             uint8_t radius, const TColor& colour, float strength,
                                             uint8_t passes);

    // Lua's window openers.
    void SwapToModalWithTransition(const TString& script);
    void DoModalWithTransition(const TString& script);
    void FadeOut();

    // Frame steps taken so far.
    uint64_t GetStepCount() const { return mStepCount; }

private:
    BaseGame();
    static void SayOnce(bool& said, const char* line);
    // What follows the finished activity (see the banner).
    void FinishActivity(GameActivity& activity);
    // False when there is no level reached, no launcher or no loading window.
    bool StartLevelReached();
    // Pops every activity, then hands the freed memory back (kMemoryReturnedLog).
    void PopActivities();

    TLifeline mLifeline;
    bool mReturnToSelector = false;
    std::unique_ptr<ActivityStack> mActivities;
    AssetMapStack mAssetMaps;
    BGMManager mMusic;
    GameUserData mUserData;
    TMersenneTwister mRandom;
    std::shared_ptr<TAnimatedTexture> mJadeModel;
    std::unique_ptr<Texture::GlowManager> mGlow;
    std::unique_ptr<RefreshTaskRegistration> mRefreshTask;
    std::unique_ptr<ScreenTransitions> mTransitions;
    std::unique_ptr<LevelLauncher> mLevelLauncher;
    uint64_t mStepCount = 0;
    bool mSaidNoActivities = false;
    bool mSaidNoTransitions = false;
};

} // namespace YOLT::Core
