#pragma once

// The heroine on the dressing screen: her picture without the dress items
// ("jadedressed.png", placed by its top-left corner) and, laid over it, one part picture
// per dress item (0 legs, 1 dress, 2 detail, 3 shoes) that the palettes fill with the
// recoloured variant the player picks. Each part carries a white glow behind it, shown
// while the pointer is over that item's palette.
//
// Script table (Lua creator "CustomizableJade"): the entity keys ("x", "y", ...) and
// "dressItems", a list of {id, x, y}: the part of that item id at (x, y) from her corner
// (default 0, 0); entries that are not tables are skipped, and a later entry of the same
// id takes the id over (the earlier pictures stay but are no longer set). Ids outside
// 0..kMostItems - 1, places outside Core::kPlaceRange and entries of another type are logged
// and left out (ContentReader.h); the list is read to its kMostEntries-th entry. Main
// thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/entity/Entity.h"
#include "game/core/script/Identified.h"
#include "game/core/script/LuaReading.h"

#include <cstdint>
#include <map>
#include <memory>

class TSprite;
class TTexture;

namespace YOLT::Core {
class ContentReader;
}

namespace YOLT::CustomizationMinigame {

class CustomizeWorld;

class CustomizableJade : public Core::Identified<Core::Entity, "CustomizableJade">
{
public:
    static constexpr const char* kBaseTexture = "level/customization/texture/jadedressed.png";
    // The glow sits this far up and left of its part (its margin around the outline).
    static constexpr float kHighlightOffset = -4.0f;
    static constexpr int kPartLayer = 1;
    static constexpr int kHighlightLayer = -1;
    static constexpr int kMostItems = 4;
    static constexpr int kMostEntries = 16;

    explicit CustomizableJade(CustomizeWorld& world);
    ~CustomizableJade() override;

    void LoadFromTable(TLuaTable& table) override;

    // The part of itemId shows texture, its highlight texture's glow; an empty texture
    // clears both. Nothing for an id "dressItems" did not name.
    void SetItemTexture(int32_t itemId, const std::shared_ptr<TTexture>& texture);
    // Shows the highlight of itemId and hides every other one (an unknown id hides all).
    void HighlightItem(int32_t itemId);

    // Null for an id "dressItems" did not name.
    TSprite* GetPart(int32_t itemId) const;
    TSprite* GetHighlight(int32_t itemId) const;
    size_t GetPartCount() const { return mParts.size(); }

private:
    void AddDressItem(const Core::ContentReader& entry);

    CustomizeWorld& mWorld;
    std::map<int32_t, std::shared_ptr<TSprite>> mParts;
    std::map<int32_t, std::shared_ptr<TSprite>> mHighlights;
};

} // namespace YOLT::CustomizationMinigame
