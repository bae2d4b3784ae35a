/*
 * Builds the catalogue's day and tier lists from each activity's property table. For every level
 * key, and separately for every minigame name, AddSublevels looks for the sublevel tables "sub1"
 * up to the user data's sublevel count. It records each table it finds with that sublevel's
 * minimum and expert scores. A missing activity, property table or sublevel adds nothing.
 */
#include "tools/spabot/bot/runs/CatalogueDays.h"

#include "engine/script/TLuaTable.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"

#include <string>

namespace YOLT::Velmora {

namespace {

// The sublevels "sub1" .. "sub<most>" that key's property table has.
void AddSublevels(Core::ActivityManager& activities, const TString& key, int32_t most,
                  std::vector<CatalogueDay>& days)
{
    const Core::ActivityInfo* info = activities.FindActivityInfo(key);
    if (info == nullptr)
        return;
    std::unique_ptr<TLuaTable> properties = activities.FindActivityTable(info->propsTable);
    if (properties == nullptr)
        return;
    // Days count from 1 so that they match the "sub<n>" names; a missing sub2 does not stop sub3
    // from being read.
    for (int32_t day = 1; day <= most; ++day) {
        std::unique_ptr<TLuaTable> sub =
            properties->GetTable(("sub" + std::to_string(day)).c_str());
        if (sub == nullptr)
            continue;
        // The table's numbers are narrowed to float for CatalogueDay's fields.
        days.push_back({key, day, static_cast<float>(sub->GetNumber("minimumScore")),
                        static_cast<float>(sub->GetNumber("expertScore"))});
    }
}

} // namespace

std::vector<CatalogueDay> ListCatalogueDays(Core::ActivityManager& activities)
{
    std::vector<CatalogueDay> days;
    for (size_t index = 0; index < activities.GetLevelCount(); ++index)
        AddSublevels(activities, activities.GetLevelKey(index), Core::GameUserData::kSublevelCount,
                     days);
    return days;
}

std::vector<CatalogueDay> ListCatalogueMiniGameTiers(Core::ActivityManager& activities)
{
    std::vector<CatalogueDay> tiers;
    for (size_t index = 0; index < activities.GetMiniGameCount(); ++index)
        AddSublevels(activities, activities.GetMiniGameName(index),
                     Core::GameUserData::kSublevelCount, tiers);
    return tiers;
}

} // namespace YOLT::Velmora
