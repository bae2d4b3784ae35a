#include "game/minigames/customization/CustomizableJade.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/minigames/customization/CustomizeWorld.h"
#include "game/minigames/customization/TopLeftSprite.h"

namespace YOLT::CustomizationMinigame {

namespace {

std::shared_ptr<TSprite> Find(const std::map<int32_t, std::shared_ptr<TSprite>>& sprites,
                              int32_t itemId)
{
    const auto found = sprites.find(itemId);
    return found != sprites.end() ? found->second : nullptr;
}

} // namespace

CustomizableJade::CustomizableJade(CustomizeWorld& world)
    : Identified(MakeTopLeftSprite(0, world.GetTexture(kBaseTexture))), mWorld(world)
{
}

CustomizableJade::~CustomizableJade()
{
    mHighlights.clear();
    mParts.clear();
}

void CustomizableJade::LoadFromTable(TLuaTable& table)
{
    Entity::LoadFromTable(table);
    std::unique_ptr<TLuaTable> items = table.GetTable("dressItems");
    if (!items)
        return;
    for (double index = 1; items->PushFieldByIndex(index); ++index) {
        TLuaTable entry(items->GetState()); // takes the pushed value off the stack
        if (entry.IsTable())
            AddDressItem(entry);
    }
}

void CustomizableJade::AddDressItem(TLuaTable& entry)
{
    std::shared_ptr<TSprite> part = MakeTopLeftSprite(kPartLayer);
    std::shared_ptr<TSprite> highlight = MakeTopLeftSprite(kHighlightLayer);
    highlight->SetVisible(false);
    part->SetPosition(TVec2(static_cast<float>(entry.GetNumber("x", 0)),
                            static_cast<float>(entry.GetNumber("y", 0))));
    highlight->SetPosition(TVec2(kHighlightOffset, kHighlightOffset));
    const int32_t id = LuaBinding::ToInteger<int32_t>(entry.GetNumber("id", -1));
    mParts[id] = part;
    mHighlights[id] = highlight;
    part->AddChild(highlight);
    GetSprite()->AddChild(part);
}

void CustomizableJade::SetItemTexture(int32_t itemId, const std::shared_ptr<TTexture>& texture)
{
    const std::shared_ptr<TSprite> part = Find(mParts, itemId);
    const std::shared_ptr<TSprite> highlight = Find(mHighlights, itemId);
    if (!part || !highlight)
        return;
    part->SetTexture(texture);
    highlight->SetTexture(texture ? mWorld.GetItemGlow(texture) : nullptr);
}

void CustomizableJade::HighlightItem(int32_t itemId)
{
    for (const auto& [id, highlight] : mHighlights)
        highlight->SetVisible(id == itemId);
}

TSprite* CustomizableJade::GetPart(int32_t itemId) const
{
    return Find(mParts, itemId).get();
}

TSprite* CustomizableJade::GetHighlight(int32_t itemId) const
{
    return Find(mHighlights, itemId).get();
}

} // namespace YOLT::CustomizationMinigame
