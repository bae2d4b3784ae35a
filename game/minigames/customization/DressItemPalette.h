#pragma once

// The chooser of one dress item of the heroine on the dressing screen: a row of
// thumbnails, one per variant of the item, and up to six colour swatches. Choosing a
// thumbnail or a swatch recolours the variant's picture with the swatch's colour matrix
// and puts the result on the heroine at once; StoreChoice (on "Save") copies the choice
// into the player's progress record.
//
// Items by id: 0 "jade_legs", 1 "jade_dress", 2 "jade_detail", 3 "jade_shoes". An id
// outside 0..3 is refused (logged): such a palette shows nothing and never touches the
// record.
//
// What the record unlocks: swatch 0 always, swatch i when the record's swatch flag at
// id x 6 + i is set (a locked swatch shows the lock picture); thumbnail k when k is at
// most the item's dress-detail level (a locked one shows "lock_texture.png" and has no
// dress picture). Variant k of the item is "level/customization/texture/<item><k>" with
// its thumbnail "<...>_thumb"; a variant whose picture is one pixel wide stands for
// nothing worn: it takes no colour, and the swatches hide while it is chosen.
//
// Script table (Lua creator "DressItemPalette"): the entity keys, "id", "swatchColors"
// (up to 6 of {color = 0xRRGGBB, colormatrix = {...}}, ColorMatrix::LoadFromTable),
// "swatchPos" ({x, y} per swatch, in step with "swatchColors") and "thumbList" ({x, y}
// per variant). List entries that are not tables are skipped (a swatch without a table
// keeps the identity matrix and an untinted picture); swatches beyond six are ignored,
// thumbnails beyond kMostThumbs too. Every value is checked (ContentReader.h): a list or
// entry of another type, a place outside Core::kPlaceRange, a colour outside 0..0xFFFFFF or a
// matrix adjustment outside kAdjustmentRange (the swatch then keeps the identity) is
// left out with a log line naming the dressing room's scripts and the key.
//
// With no swatch chosen the variant is shown uncoloured (identity matrix); a thumbnail
// choice outside the list chooses nothing. The palette's refresh task, in the engine's
// restore list for as long as the palette lives, puts the choice on the heroine again
// once the display got its surfaces back. Main thread only.

#include "engine/foundation/core/TString.h"
#include "game/core/entity/Entity.h"
#include "game/core/graphics/ColorMatrix.h"
#include "game/core/script/Identified.h"
#include "game/core/script/LuaReading.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TSprite;
class TTexture;

namespace YOLT::Core {
class ContentReader;
class RefreshTaskRegistration;
} // namespace YOLT::Core

namespace YOLT::CustomizationMinigame {

class CustomizeWorld;

class DressItemPalette : public Core::Identified<Core::Entity, "DressItemPalette">
{
public:
    static constexpr int kItemCount = 4;
    static constexpr int kSwatchCount = 6;
    static constexpr const char* kItemNames[kItemCount] = {"jade_legs", "jade_dress", "jade_detail",
                                                           "jade_shoes"};
    static constexpr const char* kTextureFolder = "level/customization/texture/";
    static constexpr const char* kSwatchTexture = "level/customization/texture/swatch.png";
    static constexpr const char* kSwatchOverlay = "level/customization/texture/swatch_overlay.png";
    static constexpr const char* kSwatchGlow = "level/customization/texture/swatch_glow.png";
    static constexpr const char* kLockTexture = "level/customization/texture/lock.png";
    static constexpr const char* kLockedThumb = "level/customization/texture/lock_texture.png";
    static constexpr const char* kSelectSound = "audio/sfx/customization/custom_select_color.ogg";
    // The thumbnails' shared glow, and how far it sits up and left of its thumbnail.
    static constexpr uint8_t kThumbGlowRadius = 5;
    static constexpr float kThumbGlowStrength = 7.0f;
    // Its colour (0xRRGGBB): white. The dressing room lays the thumbnails on a dark tray,
    // where it shows.
    static constexpr uint32_t kThumbGlowColour = 0xFFFFFF;
    // The longest base name the record keeps.
    static constexpr size_t kMostNameLength = 29;
    static constexpr Core::NumberRange kColourRange{0.0, 16777215.0};
    static constexpr Core::NumberRange kAdjustmentRange{-1000.0, 1000.0};
    static constexpr int32_t kMostThumbs = 16;
    // The scripts, the thumbnails listed, the most taken.
    static constexpr const char* kTooManyThumbsLog =
        "ERROR: content: %s: DressItemPalette.thumbList has %d entries; the first %d are used";
    // The scripts, the most swatches.
    static constexpr const char* kTooManySwatchesLog =
        "ERROR: content: %s: DressItemPalette.swatchColors lists more than %d swatches; the "
        "rest are left out";
    // The scripts, the adjustment, its range.
    static constexpr const char* kBadMatrixLog =
        "ERROR: content: %s: %s is no number within %g..%g; the swatch keeps its colours";
    static constexpr const char* kBadItemLog =
        "ERROR: customization: palette item id %d is not 0 to 3; the palette stays empty";

    explicit DressItemPalette(CustomizeWorld& world);
    ~DressItemPalette() override;

    void LoadFromTable(TLuaTable& table) override;
    bool OnMouseDown(const TVec2& point) override;

    // Selects swatch index when it exists and is unlocked; with apply, the heroine is
    // dressed in the result.
    void SelectSwatch(int32_t index, bool apply);
    // Selects thumbnail index when it is in the list; with apply, the heroine is dressed
    // in the result.
    void SelectThumb(int32_t index, bool apply);
    // Writes the choice into the record (see the top); nothing for a refused id.
    void StoreChoice();
    // Chooses the current choice again and puts it on the heroine (the refresh task).
    void Refresh();
    // The chosen variant recoloured with the chosen swatch; empty when the chosen
    // thumbnail has no dress picture.
    std::shared_ptr<TTexture> BuildRecolouredTexture() const;

    // The base name the record keeps for a texture's source key: from just after the
    // last "/" up to the first "." after it, at most kMostNameLength characters.
    static TString BaseNameOf(const TString& sourceKey);

    int32_t GetItemId() const { return mItemId; }
    bool HasValidItem() const { return mItemId >= 0 && mItemId < kItemCount; }
    int32_t GetSelectedSwatch() const { return mSelectedSwatch; }
    int32_t GetSelectedThumb() const { return mSelectedThumb; }
    int32_t GetSwatchCount() const { return mSwatchCount; }
    int32_t GetThumbCount() const { return static_cast<int32_t>(mThumbs.size()); }
    bool IsSwatchUnlocked(int32_t index) const;
    bool IsThumbUnlocked(int32_t index) const;
    // Null outside the lists.
    TSprite* GetSwatchSprite(int32_t index) const;
    TSprite* GetSwatchGlow(int32_t index) const;
    TSprite* GetThumbSprite(int32_t index) const;
    TSprite* GetThumbHighlight(int32_t index) const;
    std::shared_ptr<TTexture> GetDetailTexture(int32_t index) const;
    // The screen box of swatch index's colour / thumbnail index's picture; false outside
    // the lists or while it is hidden.
    bool GetSwatchBounds(int32_t index, TRect& out) const;
    bool GetThumbBounds(int32_t index, TRect& out) const;
    const Core::ColorMatrix& GetSwatchMatrix(int32_t index) const;

private:
    struct Swatch
    {
        std::shared_ptr<TSprite> colour;
        std::shared_ptr<TSprite> glow;
        Core::ColorMatrix matrix;
        bool unlocked = false;
    };
    struct Thumb
    {
        std::shared_ptr<TSprite> sprite;
        std::shared_ptr<TSprite> highlight;
        std::shared_ptr<TTexture> dress; // empty while locked
        bool unlocked = false;
    };

    void BuildSwatches(const Core::ContentReader& colours, const Core::ContentReader& positions);
    void AddSwatch(const Core::ContentReader& entry, const Core::ContentReader& position);
    void BuildThumbs(const Core::ContentReader& list);
    void AddThumb(int32_t index, const Core::ContentReader& entry, int32_t count);
    // Whether every adjustment of the swatch's "colormatrix" is a number in its range
    // (an absent one is); each one that is not is logged.
    static bool CheckMatrix(const Core::ContentReader& matrix);
    void ApplyToHeroine();
    // Whether the chosen thumbnail wears something that takes colour.
    bool IsWide() const;
    // The world state of sprite's parent (a descendant of the palette's sprite).
    DrawState ParentStateOf(const TSprite& sprite) const;
    bool IsHit(const std::shared_ptr<TSprite>& sprite, const TVec2& point) const;
    bool GetScreenBounds(TSprite* sprite, TRect& out) const;

    CustomizeWorld& mWorld;
    std::array<Swatch, kSwatchCount> mSwatches;
    int32_t mSwatchCount = 0;
    std::vector<Thumb> mThumbs;
    std::shared_ptr<TTexture> mThumbGlow; // every thumbnail highlight shows it
    int32_t mItemId = -1;
    int32_t mSelectedSwatch = -1;
    int32_t mSelectedThumb = -1;
    std::unique_ptr<Core::RefreshTaskRegistration> mRefreshTask;
};

} // namespace YOLT::CustomizationMinigame
