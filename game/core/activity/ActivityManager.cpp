/*
 * Reads the activity catalogue into mCatalogue, filed by key, and keeps separate lists of level
 * keys and minigame factory names in the order they were read. StartActivity looks up a key, has
 * the registry build the activity, records which key and sub-level it came from, gives it its
 * properties and pushes it onto a stack whose front is the current activity. PopActivity ends the
 * front activity and forgets its record. The catalogue is read only at construction and only when
 * the window script exists; otherwise it stays empty, and every start fails.
 */
#include "game/core/activity/ActivityManager.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/activity/ActivityRegistry.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/data/GameUserData.h"
#include "game/core/script/WindowScript.h"

#include <algorithm>

namespace YOLT::Core {

namespace {

constexpr const char* kBaseLevel = "BaseLevel";

// A catalogue number: truncated, then cut to its low 16 bits.
int16_t ReadShort(TLuaTable& entry, const char* key)
{
    const int32_t value = LuaBinding::ToInteger<int32_t>(entry.GetNumber(key, -1.0));
    // A missing key gives the default -1, which stays -1. A value of 70000 keeps its low 16 bits,
    // 70000 & 0xFFFF = 4464.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

} // namespace

ActivityManager::ActivityManager()
{
    // Without a valid window script the catalogue stays empty.
    if (TScript* script = WindowScript::Get(); script != nullptr && script->IsValid())
        ReadCatalogue(*script);
}

ActivityManager::~ActivityManager()
{
    // Front first, as they were stacked; deleted without End.
    while (!mActivityStack.empty())
        mActivityStack.pop_front();
    mRunningActivities.clear();
}

void ActivityManager::ReadCatalogue(TScript& script)
{
    // When the catalogue script does not run, nothing is read.
    if (!RunContentScript(script, kCatalogueScript))
        return;
    const std::pair<const char*, EntryKind> tables[] = {
        {"levels", EntryKind::Level},
        {"minigames", EntryKind::MiniGame},
        {"activities", EntryKind::Activity},
    };
    // Levels come first, so the levels' levelIndex counts only levels; a table that is missing is
    // skipped.
    for (const auto& [name, kind] : tables) {
        if (std::unique_ptr<TLuaTable> table = script.GetGlobalTable(name))
            ReadEntries(*table, kind);
    }
}

void ActivityManager::ReadEntries(TLuaTable& table, EntryKind kind)
{
    lua_State* L = table.GetState();
    std::unique_ptr<TLuaObjectWrapper> key;
    while (std::unique_ptr<TLuaObjectWrapper> value = table.Next(key)) {
        // Entries that are not tables are skipped.
        if (!value->IsTable())
            continue;
        // The value is pushed so that entry can be built from the stack.
        value->Push(L);
        TLuaTable entry(L);
        switch (kind) {
        case EntryKind::Level:
            AddLevelEntry(entry);
            break;
        case EntryKind::MiniGame:
            AddMiniGameEntry(entry);
            break;
        case EntryKind::Activity:
            AddActivityEntry(entry);
            break;
        }
    }
}

void ActivityManager::AddLevelEntry(TLuaTable& entry)
{
    ActivityInfo info;
    info.script = entry.GetString("script");
    info.catalogueKey = entry.GetString("readableKey");
    info.factoryName = kBaseLevel;
    // The number of entries filed so far: the first level gets 0 and the second gets 1, since
    // levels are read before the other tables.
    info.levelIndex = static_cast<int32_t>(mCatalogue.size());
    info.propsTable = entry.GetString("propsTable");
    info.introductionStory = entry.GetString("introductionStory");
    info.startingMiniGame = entry.GetString("startingMiniGame");
    // A level without these keys gets -1.
    info.colorSwatch = ReadShort(entry, "colorSwatch");
    info.dressDetail = ReadShort(entry, "dressDetail");
    mCatalogue.emplace(info.catalogueKey, info);
    mLevelKeys.push_back(info.catalogueKey);
}

void ActivityManager::AddMiniGameEntry(TLuaTable& entry)
{
    // A minigame is filed like any other activity, under its factory name, and is also added to
    // the ordered minigame list used for index lookups.
    AddActivityEntry(entry);
    mMiniGameNames.push_back(entry.GetString("factoryName"));
}

void ActivityManager::AddActivityEntry(TLuaTable& entry)
{
    ActivityInfo info;
    info.factoryName = entry.GetString("factoryName");
    info.catalogueKey = info.factoryName;
    info.script = entry.GetString("script");
    info.propsTable = entry.GetString("propsTable");
    mCatalogue.emplace(info.catalogueKey, info);
}

BaseActivity* ActivityManager::StartActivity(const TString& key, int32_t subLevel,
                                             TAssetMap* assets, bool continueToLevel)
{
    const ActivityInfo* info = FindActivityInfo(key);
    if (info == nullptr)
        return nullptr;
    // An unknown key or factory returns null before anything is recorded or pushed.
    std::unique_ptr<BaseActivity> activity = ActivityRegistry::Instance().Create(info->factoryName);
    if (activity == nullptr)
        return nullptr;
    activity->SetAssetMap(assets);
    activity->SetScript(info->script, subLevel);
    // The record holds the caller's key and is written before the properties and before Start, so
    // both can look it up.
    mRunningActivities[activity.get()] = ActivityRef{info->levelIndex, subLevel, key};
    ReadProperties(*activity, *info, subLevel);
    if (continueToLevel) {
        if (auto* minigame = KindCast<BaseMiniGame>(activity.get()))
            minigame->SetContinueToLevel(true);
    }
    BaseActivity* started = activity.get();
    // The activity is at the front before its Start runs, so during Start it is the current
    // activity; the stack keeps ownership of the returned pointer.
    PushActivity(std::move(activity));
    return started;
}

void ActivityManager::ReadProperties(BaseActivity& activity, const ActivityInfo& info,
                                     int32_t subLevel)
{
    if (info.propsTable.Length() == 0)
        return;
    std::unique_ptr<TLuaTable> table = FindActivityTable(info.propsTable);
    if (table == nullptr) {
        TraceLog(kNoPropertiesLog, info.propsTable.CStr(), kPropertiesScript, info.script.CStr());
        return;
    }
    // Sub-levels count from 0, their tables from 1: sub-level 0 reads "sub1". A missing sub-table
    // is passed as null.
    const TString subName = TString::Printf("sub%i", subLevel + 1);
    std::unique_ptr<TLuaTable> subTable = table->GetTable(subName.CStr());
    activity.ReadProperties(*table, subTable.get(), subLevel);
}

void ActivityManager::PushActivity(std::unique_ptr<BaseActivity> activity)
{
    if (activity == nullptr)
        return;
    BaseActivity* pushed = activity.get();
    mActivityStack.push_front(std::move(activity));
    pushed->Start();
}

void ActivityManager::PopActivity()
{
    if (mActivityStack.empty())
        return;
    // It is taken off the stack before End, so during End the activity below it is current.
    std::unique_ptr<BaseActivity> activity = std::move(mActivityStack.front());
    mActivityStack.pop_front();
    activity->End();
    // The record is erased only after End, so End can still find it.
    mRunningActivities.erase(activity.get());
}

BaseActivity* ActivityManager::GetCurrentActivity() const
{
    return mActivityStack.empty() ? nullptr : mActivityStack.front().get();
}

GameActivity* ActivityManager::GetCurrent()
{
    return GetCurrentActivity();
}

void ActivityManager::PopAll()
{
    while (!mActivityStack.empty())
        PopActivity();
}

bool ActivityManager::GetActivityRecord(const BaseActivity* activity, TString& key,
                                        int32_t& levelIndex, int32_t& subLevel) const
{
    auto found = mRunningActivities.find(activity);
    if (found == mRunningActivities.end())
        return false;
    key = found->second.key;
    levelIndex = found->second.levelIndex;
    subLevel = found->second.subLevel;
    return true;
}

const ActivityInfo* ActivityManager::FindActivityInfo(const TString& key) const
{
    auto found = mCatalogue.find(key);
    return found != mCatalogue.end() ? &found->second : nullptr;
}

std::unique_ptr<TLuaTable> ActivityManager::FindActivityTable(const TString& name) const
{
    TScript* script = WindowScript::Get();
    if (script == nullptr || !script->IsValid())
        return nullptr;
    // The properties script is run again on every lookup, and the table is then read from its
    // globals.
    RunContentScript(*script, kPropertiesScript);
    return script->GetGlobalTable(name);
}

TString ActivityManager::GetLevelKey(size_t index) const
{
    if (index >= mLevelKeys.size()) {
        TraceLog("ERROR: activity: level %zu refused: the catalogue has %zu levels", index,
                 mLevelKeys.size());
        return TString();
    }
    return mLevelKeys[index];
}

bool ActivityManager::GetNextLevelKey(const TString& key, TString& next) const
{
    auto found = std::find(mLevelKeys.begin(), mLevelKeys.end(), key);
    // An unknown key or the last level gives false and leaves next unchanged.
    if (found == mLevelKeys.end() || found + 1 == mLevelKeys.end())
        return false;
    next = *(found + 1);
    return true;
}

TString ActivityManager::GetMiniGameName(size_t index) const
{
    if (index >= mMiniGameNames.size()) {
        TraceLog("ERROR: activity: minigame %zu refused: the catalogue has %zu minigames", index,
                 mMiniGameNames.size());
        return TString();
    }
    return mMiniGameNames[index];
}

std::optional<size_t> ActivityManager::FindMiniGameIndex(const TString& factoryName) const
{
    auto found = std::find(mMiniGameNames.begin(), mMiniGameNames.end(), factoryName);
    if (found == mMiniGameNames.end())
        return std::nullopt;
    return static_cast<size_t>(found - mMiniGameNames.begin());
}

std::optional<MiniGame> ActivityManager::FindMiniGame(const TString& factoryName) const
{
    const std::optional<size_t> index = FindMiniGameIndex(factoryName);
    // The MiniGame value is the catalogue position; a position at or past kMiniGameCount gives
    // none.
    if (!index || *index >= static_cast<size_t>(GameUserData::kMiniGameCount))
        return std::nullopt;
    return static_cast<MiniGame>(*index);
}

} // namespace YOLT::Core
