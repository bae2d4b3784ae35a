/*
 * Builds the heroine sprite from the base texture. From the script's "dressItems" it adds one part
 * sprite per item id, each carrying a hidden glow sprite as its child. Parts and glows sit in two
 * maps keyed by item id. SetItemTexture fills a part with the chosen texture and its glow with the
 * world's glow of that texture. HighlightItem switches the glows so that at most one shows.
 */
#include "game/minigames/customization/CustomizableJade.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/script/ContentReader.h"
#include "game/minigames/customization/CustomizeWorld.h"
#include "game/minigames/customization/TopLeftSprite.h"

namespace YOLT::CustomizationMinigame {

namespace {

// Lookup shared by both maps: the sprite of itemId, or null when that id was never added.
std::shared_ptr<TSprite> Find(const std::map<int32_t, std::shared_ptr<TSprite>>& sprites,
                              int32_t itemId)
{
    const auto found = sprites.find(itemId);
    return found != sprites.end() ? found->second : nullptr;
}

} // namespace

CustomizableJade::CustomizableJade(CustomizeWorld& world)
    : Identified(MakeTopLeftSprite(0, world.GetActivity().GetTexture(kBaseTexture))), mWorld(world)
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
    const Core::ContentReader reader(&table, kDressingScripts, "CustomizableJade");
    const Core::ContentReader items = reader.Sub("dressItems");
    if (!items.HasTable())
        return;
    // The first index that PushFieldByIndex cannot push ends the list, so no entries after a gap
    // are read.
    for (int index = 1; index <= kMostEntries; ++index) {
        if (!items.GetTable()->PushFieldByIndex(index))
            break;
        TLuaTable value(items.GetTable()->GetState()); // takes the pushed value off the stack
        if (const Core::ContentReader entry = items.SubAt(index); entry.HasTable())
            AddDressItem(entry);
    }
}

void CustomizableJade::AddDressItem(const Core::ContentReader& entry)
{
    // With -1 as the default, a missing or rejected id is below zero and the entry is skipped.
    const int32_t id = entry.Integer("id", -1, {0.0, kMostItems - 1.0});
    if (id < 0)
        return;
    std::shared_ptr<TSprite> part = MakeTopLeftSprite(kPartLayer);
    std::shared_ptr<TSprite> highlight = MakeTopLeftSprite(kHighlightLayer);
    // Glows start hidden; only HighlightItem shows one.
    highlight->SetVisible(false);
    part->SetPosition(
        TVec2(entry.Float("x", 0, Core::kPlaceRange), entry.Float("y", 0, Core::kPlaceRange)));
    // This position is relative to the part, because the glow becomes the part's child below.
    highlight->SetPosition(TVec2(kHighlightOffset, kHighlightOffset));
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
    // A null texture clears the glow too, instead of asking the world for the glow of nothing.
    highlight->SetTexture(texture ? mWorld.GetItemGlow(texture) : nullptr);
}

void CustomizableJade::HighlightItem(int32_t itemId)
{
    // Every glow is visited, so an id with no glow, such as the game's kNoItem, hides them all.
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
