/*
 * Starts activities chosen in the level selector by way of the loading window. StartLevelLoad
 * checks a key against the activity catalogue and the factory registry, refuses while a transition
 * runs, and passes the key, a number and loading options to StartActivityThroughLoading.
 * LaunchSublevel turns a level index into its catalogue key, and LaunchMiniGame picks a tier from
 * the player's highest level; each pops the music only after a load has started. A name stored by
 * SetPendingMinigame is used once by LaunchPending, which falls back to the story level when that
 * minigame does not start and records a first launch in the player's record.
 */
#include "engine/foundation/core/DebugLog.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/StartThroughLoading.h"
#include "game/core/windows/WndTransition.h"
#include "game/shell/WndLevelSelectorX.h"

namespace YOLT::Core {

// ---- launching ----

bool WndLevelSelectorX::StartLevelLoad(const TString& key, int32_t number, bool includeCommon,
                                       bool continueToLevel)
{
    // An empty key fails at once, before any lookup or log line.
    if (key.Length() == 0)
        return false;
    ActivityManager* activities = Activities();
    // Without an activity manager the lookup is skipped and the key counts as missing from the
    // catalogue.
    const ActivityInfo* info = activities != nullptr ? activities->FindActivityInfo(key) : nullptr;
    if (info == nullptr) {
        TraceLog("shell: level selector: \"%s\" is no activity of the catalogue; nothing starts",
                 key.CStr());
        return false;
    }
    // A catalogue entry alone is not enough: its factory name must also be registered.
    if (!ActivityRegistry::Instance().IsRegistered(info->factoryName)) {
        TraceLog("shell: level selector: \"%s\" (%s) is not a registered activity; nothing "
                 "starts",
                 key.CStr(), info->factoryName.CStr());
        return false;
    }
    // A running transition refuses the load without a log line, so a second request during the
    // fade starts nothing.
    if (WndTransition::IsTransitionActive())
        return false;
    LoadingOptions options;
    options.includeCommon = includeCommon;
    options.continueToLevel = continueToLevel;
    // A null result means no screen could hold the loading window.
    if (StartActivityThroughLoading(key, number, options) == nullptr) {
        TraceLog("shell: level selector: no screen to open the loading window of %s on",
                 key.CStr());
        return false;
    }
    return true;
}

bool WndLevelSelectorX::LaunchSublevel(int level, int sublevel)
{
    ActivityManager* activities = Activities();
    // A negative level never reaches the size_t cast; like a missing manager or an unknown index,
    // it yields an empty key.
    const TString key = activities != nullptr && level >= 0
                            ? activities->GetLevelKey(static_cast<size_t>(level))
                            : TString();
    if (key.Length() == 0) {
        TraceLog("shell: level selector: level %d is not in the catalogue; nothing starts", level);
        return false;
    }
    if (!StartLevelLoad(key, sublevel, true, false))
        return false;
    // The music is popped only after the load started, so a failed launch leaves the current music
    // playing.
    if (BaseGame* game = BaseGame::Instance())
        game->GetMusic().PopSound();
    return true;
}

bool WndLevelSelectorX::LaunchMiniGame(const TString& name, bool continueToLevel)
{
    const GameUserData* record = Record();
    // Without a record the tier is looked up for highest level 0.
    const int tier = mDifficulty.GetTier(name, record != nullptr ? record->GetHighestLevel() : 0);
    if (!StartLevelLoad(name, tier, false, continueToLevel))
        return false;
    if (BaseGame* game = BaseGame::Instance())
        game->GetMusic().PopSound();
    return true;
}

void WndLevelSelectorX::LaunchMiniGameFromScript(TString name, bool continueToLevel)
{
    // The result is dropped; a failed start is only logged by StartLevelLoad.
    LaunchMiniGame(name, continueToLevel);
}

void WndLevelSelectorX::SetPendingMinigame(const TString& name)
{
    // A second call before LaunchPending replaces the earlier name.
    mPendingMiniGame = name;
    mLaunchPending = true;
}

bool WndLevelSelectorX::LaunchPending()
{
    // The name is taken and the pending state cleared before launching, so a pending minigame is
    // tried at most once, even when it fails.
    const TString name = mPendingMiniGame;
    mPendingMiniGame = TString();
    mLaunchPending = false;
    if (name.Length() > 0) {
        if (LaunchMiniGame(name, true)) {
            MarkLaunched(name);
            return true;
        }
        // The story leads into the level instead, as it does without a starting minigame.
        TraceLog("shell: level selector: the starting minigame %s did not start; %s", name.CStr(),
                 mStoryLevel >= 0 ? "the level starts instead" : "the player stays here");
    }
    // A negative story level (for example -1) returns false without launching; otherwise day 0 of
    // that level starts.
    return mStoryLevel >= 0 && LaunchSublevel(mStoryLevel, 0);
}

void WndLevelSelectorX::MarkLaunched(const TString& miniGame)
{
    ActivityManager* activities = Activities();
    GameUserData* record = Record();
    if (activities == nullptr || record == nullptr)
        return;
    // Only the first minigames of the catalogue have a flag.
    const std::optional<MiniGame> slot = activities->FindMiniGame(miniGame);
    // A minigame with no flag slot is launched but not recorded.
    if (!slot)
        return;
    // Only the first launch writes and saves the record; later launches leave the file alone.
    if (!record->IsMiniGameLaunched(*slot)) {
        record->SetMiniGameLaunched(*slot);
        record->Save();
    }
}

} // namespace YOLT::Core
