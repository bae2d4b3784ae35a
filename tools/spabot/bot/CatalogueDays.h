#pragma once

// Every day the game's catalogue has, in catalogue order: each level's days 1 to 5 whose
// sublevel table ("sub1" .. "sub5") its property table has, with the day's targets; and
// every minigame's tiers 1 to 3 ("sub1" .. "sub3") the same way.

#include "engine/foundation/core/TString.h"

#include <cstdint>
#include <vector>

namespace YOLT::Core {
class ActivityManager;
}

namespace YOLT::Velmora {

struct CatalogueDay
{
    TString key;
    int32_t day = 0;
    float minimumScore = 0.0f;
    float expertScore = 0.0f;
};

std::vector<CatalogueDay> ListCatalogueDays(Core::ActivityManager& activities);
std::vector<CatalogueDay> ListMiniGameTiers(Core::ActivityManager& activities);

} // namespace YOLT::Velmora
