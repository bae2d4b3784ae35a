/*
 * Reads the developer "level" and "day" settings and, when they name a catalogue level and a day
 * from 1 to kDays, opens the loading window through a screen transition with that day queued to
 * load. Each failed check logs its reason and answers false, which leaves the front end in place.
 * The game object and its activity manager must exist before StartDayFromSettings is called.
 */
#include "game/core/game/DeveloperStart.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/core/Settings.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/windows/TransitionAssetLoaderCallback.h"
#include "game/core/windows/TransitionStarts.h"
#include "game/core/windows/WndTransition.h"

#include <cstdlib>
#include <memory>

namespace YOLT::Core {

namespace {

constexpr const char* kLoadingWindow = "wndloading.lua";
constexpr int kDays = 5;

bool IsLevelKey(const ActivityManager& activities, const TString& key)
{
    // A linear scan over the catalogue's level keys, matched by plain TString equality.
    for (size_t i = 0; i < activities.GetLevelCount(); ++i) {
        if (activities.GetLevelKey(i) == key)
            return true;
    }
    return false;
}

// The day as a number from 1 to kDays, or 0 for any other text.
int ParseDay(const TString& text)
{
    // Text longer than two characters is refused before strtol runs, so "10" reaches the range
    // check but "100" never does.
    if (text.Length() == 0 || text.Length() > 2)
        return 0;
    char* end = nullptr;
    const long day = std::strtol(text.CStr(), &end, 10);
    // Requiring end to sit on the terminator rejects trailing text, so "2x" gives 0; "0" and "6"
    // fail the range check instead.
    if (end == nullptr || *end != '\0' || day < 1 || day > kDays)
        return 0;
    return static_cast<int>(day);
}

} // namespace

bool StartDayFromSettings()
{
    const TString key = GetConfig(kDeveloperLevelSetting, TString());
    if (key.Length() == 0)
        return false;
    BaseGame* game = BaseGame::Instance();
    ActivityManager* activities = game != nullptr ? game->GetActivityManager() : nullptr;
    if (activities == nullptr) {
        TraceLog("game: developer start: no activities to start %s from", key.CStr());
        return false;
    }
    if (!IsLevelKey(*activities, key)) {
        TraceLog("game: developer start: \"%s\" is no level of the catalogue; the front end "
                 "opens",
                 key.CStr());
        return false;
    }
    // A missing "day" setting falls back to "1", so only "level" is required.
    const TString dayText = GetConfig(kDeveloperDaySetting, TString("1"));
    const int day = ParseDay(dayText);
    if (day == 0) {
        TraceLog("game: developer start: day \"%s\" of %s is not a day from 1 to %d; the front "
                 "end opens",
                 dayText.CStr(), key.CStr(), kDays);
        return false;
    }
    WndTransition* transition = StartTransitionDoModal(kLoadingWindow);
    if (transition == nullptr) {
        TraceLog("game: developer start: no screen to open the loading window on");
        return false;
    }
    // The day is passed zero-based: "day=2" hands 1 to the callback.
    transition->SetAfterOpen(
        std::make_unique<TransitionAssetLoaderCallback>(key, day - 1, true, false));
    TraceLog("game: developer start: day %d of %s", day, key.CStr());
    return true;
}

} // namespace YOLT::Core
