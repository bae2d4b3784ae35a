/*
 * Lists the catalogue's days of each level and the tiers of each minigame, each with the minimum
 * and expert scores read from its Lua property table. Both listings share AddNumbered. It looks up
 * an entry's info, opens its props table and reads the numbered sublevel tables in order. An entry
 * without info or a table is left out entirely, and a missing sublevel is skipped. A listing can
 * therefore hold fewer than five days per level or three tiers per minigame.
 */
#include "tools/spabot/bot/CatalogueDays.h"

#include "engine/script/TLuaTable.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"

#include <string>

namespace YOLT::Velmora {

namespace {

constexpr int32_t kDaysPerLevel = 5;
constexpr int32_t kTiersPerMiniGame = 3;

// The numbered sublevel tables ("sub1" .. "sub<count>") of the catalogue entry key.
void AddNumbered(Core::ActivityManager& activities, const TString& key, int32_t count,
                 std::vector<CatalogueDay>& days)
{
    const Core::ActivityInfo* info = activities.FindActivityInfo(key);
    if (info == nullptr)
        return;
    std::unique_ptr<TLuaTable> properties = activities.FindActivityTable(info->propsTable);
    if (properties == nullptr)
        return;
    for (int32_t day = 1; day <= count; ++day) {
        std::unique_ptr<TLuaTable> sub =
            properties->GetTable(("sub" + std::to_string(day)).c_str());
        // A gap keeps the later numbers: without sub2, the days read are 1, 3, 4 and 5.
        if (sub == nullptr)
            continue;
        days.push_back({key, day, static_cast<float>(sub->GetNumber("minimumScore")),
                        static_cast<float>(sub->GetNumber("expertScore"))});
    }
}

} // namespace

std::vector<CatalogueDay> ListCatalogueDays(Core::ActivityManager& activities)
{
    std::vector<CatalogueDay> days;
    for (size_t index = 0; index < activities.GetLevelCount(); ++index)
        AddNumbered(activities, activities.GetLevelKey(index), kDaysPerLevel, days);
    return days;
}

std::vector<CatalogueDay> ListMiniGameTiers(Core::ActivityManager& activities)
{
    std::vector<CatalogueDay> tiers;
    for (size_t index = 0; index < activities.GetMiniGameCount(); ++index)
        AddNumbered(activities, activities.GetMiniGameName(index), kTiersPerMiniGame, tiers);
    return tiers;
}

} // namespace YOLT::Velmora
