#pragma once

// The activity catalogue and the running activities. The manager reads
// "scripts/activities/activities.lua" once, when it is built, in the window script:
// its global tables "levels" (each {script, readableKey, propsTable, introductionStory,
// startingMiniGame, colorSwatch, dressDetail}, filed under readableKey with the factory
// "BaseLevel"), "minigames" and "activities" (each {factoryName, script, propsTable},
// filed under factoryName). A key keeps its first entry; the level keys and minigame
// names are listed in catalogue order even when a key repeats.
//
// StartActivity builds an activity through the ActivityRegistry, gives it its asset
// map, script and sub-level, reads its property tables from
// "scripts/activities/activityinitialization.lua" (re-run at every start: the global
// table named by the entry's "propsTable" and its "sub<k>" table, k = sub-level + 1)
// and pushes it in front of the running ones; the front is the current activity. A
// popped activity is ended, then deleted; the manager's destruction deletes the rest
// without ending them.
//
// Indexes past the level or minigame lists are refused with a log line and an empty
// name. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/data/MiniGame.h"
#include "game/core/game/ActivityStack.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TAssetMap;
class TLuaTable;
class TScript;

namespace YOLT::Core {

class BaseActivity;

class ActivityManager final : public ActivityStack
{
public:
    static constexpr const char* kCatalogueScript = "scripts/activities/activities.lua";
    static constexpr const char* kPropertiesScript =
        "scripts/activities/activityinitialization.lua";
    // The activity's property table, kPropertiesScript, the activity's script.
    static constexpr const char* kNoPropertiesLog =
        "ERROR: activity: the property table %s is missing from %s; %s keeps its defaults";

    // Reads the catalogue from the window script (an empty catalogue without one).
    ActivityManager();
    ~ActivityManager() override;
    ActivityManager(const ActivityManager&) = delete;
    ActivityManager& operator=(const ActivityManager&) = delete;

    // Starts nothing for a key that is not in the catalogue or whose factory is not
    // registered. assets (may be null) must outlive the activity. continueToLevel: a
    // minigame leads into the level reached after its results (set before it starts).
    // The new activity, or null.
    BaseActivity* StartActivity(const TString& key, int32_t subLevel, TAssetMap* assets,
                                bool continueToLevel = false);
    // Puts activity in front and starts it; null is ignored.
    void PushActivity(std::unique_ptr<BaseActivity> activity);
    // Ends and deletes the front activity; nothing when none runs.
    void PopActivity();
    BaseActivity* GetCurrentActivity() const;
    size_t GetActivityCount() const { return mActivityStack.size(); }

    // ActivityStack
    GameActivity* GetCurrent() override;
    void PopAll() override;

    // The key, level index and sub-level a running activity was started with; false for
    // one not started by key or already popped.
    bool GetActivityRecord(const BaseActivity* activity, TString& key, int32_t& levelIndex,
                           int32_t& subLevel) const;
    const ActivityInfo* FindActivityInfo(const TString& key) const;
    // Runs the properties script, then answers its global table of that name, or null.
    std::unique_ptr<TLuaTable> FindActivityTable(const TString& name) const;

    size_t GetLevelCount() const { return mLevelKeys.size(); }
    // The index-th level key; empty (and a log line) past the list.
    TString GetLevelKey(size_t index) const;
    // True with the key after key among the levels; false for the last, for a key that
    // is no level and for an empty list.
    bool GetNextLevelKey(const TString& key, TString& next) const;
    size_t GetMiniGameCount() const { return mMiniGameNames.size(); }
    // The index-th minigame factory name; empty (and a log line) past the list.
    TString GetMiniGameName(size_t index) const;
    // The minigame's position in catalogue order; none for a name that is no minigame.
    std::optional<size_t> FindMiniGameIndex(const TString& factoryName) const;
    // The record's minigame of that name (its catalogue position); none for a name that
    // is no minigame or whose position has no slot in the record.
    std::optional<MiniGame> FindMiniGame(const TString& factoryName) const;

private:
    struct ActivityRef
    {
        int32_t levelIndex = 0;
        int32_t subLevel = 0;
        TString key;
    };
    enum class EntryKind
    {
        Level,
        MiniGame,
        Activity
    };

    void ReadCatalogue(TScript& script);
    void ReadEntries(TLuaTable& table, EntryKind kind);
    void AddLevelEntry(TLuaTable& entry);
    void AddMiniGameEntry(TLuaTable& entry);
    void AddActivityEntry(TLuaTable& entry);
    void ReadProperties(BaseActivity& activity, const ActivityInfo& info, int32_t subLevel);

    std::list<std::unique_ptr<BaseActivity>> mActivityStack; // front = current
    std::map<TString, ActivityInfo> mCatalogue;
    std::map<const BaseActivity*, ActivityRef> mRunningActivities;
    std::vector<TString> mLevelKeys;
    std::vector<TString> mMiniGameNames;
};

} // namespace YOLT::Core
