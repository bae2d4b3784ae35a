#include "tools/spabot/bot/CatalogueDays.h"

#include "engine/script/TLuaTable.h"
#include "game/core/activity/ActivityInfo.h"
#include "game/core/activity/ActivityManager.h"

#include <string>

namespace YOLT::Velmora {

namespace {

constexpr int32_t kDaysPerLevel = 5;

} // namespace

std::vector<CatalogueDay> ListCatalogueDays(Core::ActivityManager& activities)
{
    std::vector<CatalogueDay> days;
    for (size_t index = 0; index < activities.GetLevelCount(); ++index) {
        const TString key = activities.GetLevelKey(index);
        const Core::ActivityInfo* info = activities.FindActivityInfo(key);
        if (info == nullptr)
            continue;
        std::unique_ptr<TLuaTable> properties = activities.FindActivityTable(info->propsTable);
        if (properties == nullptr)
            continue;
        for (int32_t day = 1; day <= kDaysPerLevel; ++day) {
            std::unique_ptr<TLuaTable> sub =
                properties->GetTable(("sub" + std::to_string(day)).c_str());
            if (sub == nullptr)
                continue;
            days.push_back({key, day, static_cast<float>(sub->GetNumber("minimumScore")),
                            static_cast<float>(sub->GetNumber("expertScore"))});
        }
    }
    return days;
}

} // namespace YOLT::Velmora
