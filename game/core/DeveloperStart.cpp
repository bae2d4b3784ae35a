#include "game/core/DeveloperStart.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/StartThroughLoading.h"

#include <cstdlib>
#include <memory>

namespace YOLT::Core {

namespace {

bool IsLevelKey(const ActivityManager& activities, const TString& key)
{
    for (size_t i = 0; i < activities.GetLevelCount(); ++i) {
        if (activities.GetLevelKey(i) == key)
            return true;
    }
    return false;
}

// The text as a whole number from 1 to most, or 0 for any other text.
int ParseNumber(const TString& text, int most)
{
    if (text.Length() == 0 || text.Length() > 2)
        return 0;
    char* end = nullptr;
    const long number = std::strtol(text.CStr(), &end, 10);
    if (end == nullptr || *end != '\0' || number < 1 || number > most)
        return 0;
    return static_cast<int>(number);
}

// What the settings name: the catalogue key, its number (from 1) and what to call the
// number in messages; an empty key when they name nothing or something wrong (logged).
struct Named
{
    TString key;
    int number = 0;
    const char* unit = "day";
};

Named ReadSettings(const ActivityManager& activities)
{
    Named named;
    const TString level = GetConfig(kDeveloperLevelSetting, TString());
    const TString activity = GetConfig(kDeveloperActivitySetting, TString());
    const bool isLevel = level.Length() > 0;
    const TString key = isLevel ? level : activity;
    const bool known =
        isLevel ? IsLevelKey(activities, key) : activities.FindActivityInfo(key) != nullptr;
    if (!known) {
        TraceLog("game: developer start: \"%s\" is no %s of the catalogue; the front end opens",
                 key.CStr(), isLevel ? "level" : "activity");
        return named;
    }
    const TString text = isLevel ? GetConfig(kDeveloperDaySetting, TString("1"))
                                 : GetConfig(kDeveloperNumberSetting, TString("1"));
    const int most = isLevel ? GameUserData::kSublevelCount : kDeveloperMostNumber;
    const char* unit = isLevel ? "day" : "number";
    const int number = ParseNumber(text, most);
    if (number == 0) {
        TraceLog("game: developer start: %s \"%s\" of %s is not a %s from 1 to %d; the front "
                 "end opens",
                 unit, text.CStr(), key.CStr(), isLevel ? "day" : "number", most);
        return named;
    }
    named.key = key;
    named.number = number;
    named.unit = unit;
    return named;
}

// The current player, else the one the setting "player" names, with the stored record
// loaded; false (logged) when there is no player.
bool LoadPlayer(const TString& key)
{
    UserManager& users = UserManager::Instance();
    if (!users.HasCurrentPlayer()) {
        const TString named = GetConfig(kDeveloperPlayerSetting, TString());
        if (named.Length() > 0)
            users.InsertUser(named);
    }
    if (!users.HasCurrentPlayer()) {
        TraceLog("game: developer start: no player to play %s (none is current and the setting "
                 "\"%s\" names none); the front end opens",
                 key.CStr(), kDeveloperPlayerSetting);
        return false;
    }
    users.LoadUserData();
    return true;
}

} // namespace

bool StartActivityFromSettings()
{
    const TString level = GetConfig(kDeveloperLevelSetting, TString());
    const TString activity = GetConfig(kDeveloperActivitySetting, TString());
    if (level.Length() == 0 && activity.Length() == 0)
        return false;
    BaseGame* game = BaseGame::Instance();
    ActivityManager* activities = game != nullptr ? game->GetActivityManager() : nullptr;
    if (activities == nullptr) {
        TraceLog("game: developer start: no activities to start %s from",
                 (level.Length() > 0 ? level : activity).CStr());
        return false;
    }
    const Named named = ReadSettings(*activities);
    if (named.key.Length() == 0 || !LoadPlayer(named.key))
        return false;
    // The spa's common assets (its customers, staff and station sounds) serve its days
    // only: a minigame loads without them, as the level selector starts one.
    LoadingOptions options;
    options.opening = LoadingOptions::Opening::FadeAbove;
    options.includeCommon = IsLevelKey(*activities, named.key);
    if (StartActivityThroughLoading(named.key, named.number - 1, options) == nullptr) {
        TraceLog("game: developer start: no screen to open the loading window on");
        return false;
    }
    TraceLog("game: developer start: %s %d of %s", named.unit, named.number, named.key.CStr());
    return true;
}

} // namespace YOLT::Core
