#pragma once

// One entry of the activity catalogue ("scripts/activities/activities.lua"): a level, a
// minigame or another activity, filed under its catalogue key (a level's "readableKey",
// otherwise its "factoryName").

#include "engine/foundation/core/TString.h"

#include <cstdint>

namespace YOLT::Core {

struct ActivityInfo
{
    TString script;         // script base name: "<script>.lua", "<script><sub+1>.lua"
    TString catalogueKey;   // "readableKey" for levels, "factoryName" otherwise
    TString factoryName;    // "BaseLevel" for every level
    int32_t levelIndex = 0; // catalogue entries filed before a level; 0 otherwise
    TString propsTable;     // global table of activityinitialization.lua
    TString introductionStory;
    TString startingMiniGame;
    int16_t dressDetail = -1;
    int16_t colorSwatch = -1;
};

} // namespace YOLT::Core
