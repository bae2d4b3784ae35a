#pragma once

// Every day the game's catalogue has, in catalogue order: each level's days 1 to 5 whose
// sublevel table ("sub1" .. "sub5") its property table has, with the day's targets; and
// every minigame's tiers the same way, in the catalogue's minigame order.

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
// The minigames' tiers, each as a "day" (from 1) of its factory name.
std::vector<CatalogueDay> ListCatalogueMiniGameTiers(Core::ActivityManager& activities);

} // namespace YOLT::Velmora
