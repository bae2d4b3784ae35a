/*
 * Builds one dress item's palette from its script table, keeps which thumbnail and swatch are
 * chosen, and turns that choice into a recoloured picture on the heroine and into the player's
 * record. LoadFromTable reads the id, builds the swatches and thumbnails as child sprites of the
 * palette's own sprite, then restores the record's stored choice, dressing the heroine once
 * through SelectThumb. Clicks and the refresh task go through SelectSwatch and SelectThumb, which
 * move the visible glow and call ApplyToHeroine. StoreChoice copies the two indices, the variant's
 * base name and the swatch's matrix back to the record. Hit tests and bounds compose the draw
 * states of a sprite's ancestors up to the palette's sprite.
 */
#include "game/minigames/customization/DressItemPalette.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/data/CustomColorData.h"
#include "game/core/data/GameUserData.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/graphics/RefreshTaskRegistration.h"
#include "game/core/graphics/TextureManager.h"
#include "game/core/script/ContentReader.h"
#include "game/minigames/customization/CustomizePaletteRefreshTask.h"
#include "game/minigames/customization/CustomizeWorld.h"
#include "game/minigames/customization/TopLeftSprite.h"

#include <algorithm>
#include <string>

namespace YOLT::CustomizationMinigame {

namespace {

using DressPart = Core::GameUserData::DressPart;

// Handed out by GetSwatchMatrix for any index outside the swatches, such as the -1 of no choice,
// so the variant is then recoloured with a default matrix and stays uncoloured.
const Core::ColorMatrix kIdentity;

// Counts entries from index 1 up to the first index PushFieldByIndex cannot push, popping each
// pushed value so the Lua stack ends as it began; a list whose index 3 is missing counts 2,
// whatever follows.
int32_t CountEntries(TLuaTable& list)
{
    int32_t count = 0;
    for (double index = 1; list.PushFieldByIndex(index); ++index) {
        TLuaTable entry(list.GetState()); // takes the pushed value off the stack
        ++count;
    }
    return count;
}

// Copies the matrix cell by cell into the record's array type; kRows and kColumns bound both
// loops.
Core::CustomColorData::Matrix ToRecordMatrix(const Core::ColorMatrix& matrix)
{
    Core::CustomColorData::Matrix result{};
    for (int row = 0; row < Core::ColorMatrix::kRows; ++row)
        for (int column = 0; column < Core::ColorMatrix::kColumns; ++column)
            result[static_cast<size_t>(row)][static_cast<size_t>(column)] = matrix.At(row, column);
    return result;
}

// Each coordinate defaults to 0 and is checked against kPlaceRange by the reader.
TVec2 ReadPoint(const Core::ContentReader& point)
{
    return TVec2(point.Float("x", 0, Core::kPlaceRange), point.Float("y", 0, Core::kPlaceRange));
}

// Splits 0xRRGGBB into channels divided by 255 with full alpha: 0xFF8000 gives red 1.0, green
// 128/255 (about 0.502) and blue 0.
TColor ToTint(int32_t rgb)
{
    const auto channel = [rgb](int shift) {
        return static_cast<float>((static_cast<uint32_t>(rgb) >> shift) & 0xffu) / 255.0f;
    };
    return TColor(channel(16), channel(8), channel(0), 1.0f);
}

// A missing texture counts as 0 wide (and 0 high below), so an absent layer never widens a
// swatch's box.
int Width(const std::shared_ptr<TTexture>& texture)
{
    return texture ? texture->GetWidth() : 0;
}

int Height(const std::shared_ptr<TTexture>& texture)
{
    return texture ? texture->GetHeight() : 0;
}

} // namespace

// The refresh task is registered at once with this palette; mRefreshTask owns the registration for
// the palette's whole life.
DressItemPalette::DressItemPalette(CustomizeWorld& world)
    : Identified(TSprite::Create(0)), mWorld(world),
      mRefreshTask(std::make_unique<Core::RefreshTaskRegistration>(
          std::make_unique<CustomizePaletteRefreshTask>(this)))
{
}

DressItemPalette::~DressItemPalette()
{
    // The task leaves the restore list before anything it would touch goes.
    mRefreshTask.reset();
}

// ---- building ----

void DressItemPalette::LoadFromTable(TLuaTable& table)
{
    // The entity reads its own keys, the place among them, before the palette's keys are read.
    Entity::LoadFromTable(table);
    const Core::ContentReader reader(&table, kDressingScripts, "DressItemPalette");
    ReadPoint(reader); // the entity took its place; a bad one is said here
    // A missing id gives the default -1, which HasValidItem refuses like any id outside
    // 0..kItemCount-1.
    mItemId = reader.Integer("id", -1, {-1.0, static_cast<double>(kItemCount - 1)});
    // With a refused id nothing is built, so both counts stay 0 and every later choice, click and
    // StoreChoice does nothing.
    if (!HasValidItem()) {
        TraceLog(kBadItemLog, mItemId);
        return;
    }
    const Core::GameUserData& record = mWorld.GetActivity().GetRecord();
    const auto part = static_cast<DressPart>(mItemId);
    const Core::ContentReader colours = reader.Sub("swatchColors");
    // Swatches are built only when swatchColors is a table; swatchPos is read entry by entry in
    // step with it.
    if (colours.HasTable())
        BuildSwatches(colours, reader.Sub("swatchPos"));
    // The stored swatch is taken only when it exists and is unlocked, without applying: the
    // SelectThumb call below dresses the heroine once with both choices.
    const int32_t storedSwatch = record.GetSwatchChoice(part);
    if (storedSwatch < kSwatchCount && IsSwatchUnlocked(storedSwatch))
        SelectSwatch(storedSwatch, false);
    if (const Core::ContentReader thumbs = reader.Sub("thumbList"); thumbs.HasTable())
        BuildThumbs(thumbs);
    // A stored variant outside the built thumbnails chooses nothing, so this palette then puts
    // nothing on the heroine.
    SelectThumb(record.GetVariant(part), true);
}

void DressItemPalette::BuildSwatches(const Core::ContentReader& colours,
                                     const Core::ContentReader& positions)
{
    TLuaTable* list = colours.GetTable();
    // Stops at six swatches or at the first index that cannot be pushed, whichever comes first.
    for (int index = 1; mSwatchCount < kSwatchCount && list->PushFieldByIndex(index); ++index) {
        TLuaTable entry(list->GetState()); // takes the pushed value off the stack
        // An entry that is no table is logged and makes an untinted swatch.
        AddSwatch(colours.SubAt(index), positions.SubAt(index));
    }
    // Only index kSwatchCount + 1 is probed, so one log line appears however many extra swatches
    // are listed.
    if (mSwatchCount == kSwatchCount && list->PushFieldByIndex(kSwatchCount + 1)) {
        TLuaTable extra(list->GetState()); // takes the pushed value off the stack
        TraceLog(kTooManySwatchesLog, kDressingScripts, static_cast<int>(kSwatchCount));
    }
}

void DressItemPalette::AddSwatch(const Core::ContentReader& entry,
                                 const Core::ContentReader& position)
{
    const int32_t index = mSwatchCount++;
    Swatch& swatch = mSwatches[static_cast<size_t>(index)];
    // Swatch 0 is always unlocked; swatch i of item n needs record flag n * 6 + i, e.g. item 2,
    // swatch 3 checks flag 15.
    swatch.unlocked = index == 0 || mWorld.GetActivity().GetRecord().IsSwatchUnlocked(
                                        mItemId * kSwatchCount + index);
    // Four layers in draw order: colour, overlay, glow, and the lock picture, which is left empty
    // for an unlocked swatch.
    const std::shared_ptr<TTexture> pictures[] = {
        mWorld.GetActivity().GetTexture(kSwatchTexture),
        mWorld.GetActivity().GetTexture(kSwatchOverlay),
        mWorld.GetActivity().GetTexture(kSwatchGlow),
        swatch.unlocked ? nullptr : mWorld.GetActivity().GetTexture(kLockTexture)};
    // The holder's box takes the largest width and height of the layers and each layer is centred
    // in it: a 40-wide colour beside a 48-wide glow sits at x = (48 - 40) / 2 = 4.
    int width = 0;
    int height = 0;
    for (const std::shared_ptr<TTexture>& picture : pictures) {
        width = std::max(width, Width(picture));
        height = std::max(height, Height(picture));
    }
    std::shared_ptr<TSprite> holder = MakeTopLeftSprite(0);
    holder->SetPosition(ReadPoint(position));
    for (int layer = 0; layer < 4; ++layer) {
        const std::shared_ptr<TTexture>& picture = pictures[layer];
        // An unlocked swatch gets no lock child at all, so its holder has three children.
        if (layer == 3 && swatch.unlocked)
            break;
        std::shared_ptr<TSprite> child = MakeTopLeftSprite(layer, picture);
        child->SetPosition(TVec2(static_cast<float>((width - Width(picture)) / 2),
                                 static_cast<float>((height - Height(picture)) / 2)));
        holder->AddChild(child);
        // Only layers 0 and 2 are kept, for selection, hit tests and bounds; the overlay and lock
        // are held by the holder alone.
        if (layer == 0)
            swatch.colour = child;
        else if (layer == 2)
            swatch.glow = child;
    }
    // A locked swatch hides its colour and leaves the overlay and lock showing; every glow starts
    // hidden until SelectSwatch shows one.
    swatch.colour->SetVisible(swatch.unlocked);
    swatch.glow->SetVisible(false);
    // Without a table entry the swatch keeps no tint and the default matrix; the matrix is loaded
    // only when CheckMatrix passes every adjustment.
    if (entry.HasTable()) {
        swatch.colour->SetTint(ToTint(entry.Integer("color", 0, kColourRange)));
        const Core::ContentReader matrix = entry.Sub("colormatrix");
        if (CheckMatrix(matrix))
            swatch.matrix.LoadFromTable(matrix.GetTable());
    }
    // The holder hangs under the palette's sprite, the ancestor where ParentStateOf stops.
    GetSprite()->AddChild(holder);
}

void DressItemPalette::BuildThumbs(const Core::ContentReader& list)
{
    // Counting first sizes mThumbs once and tells AddThumb whether there is more than one
    // thumbnail; 20 listed entries are logged and cut to 16.
    int32_t count = CountEntries(*list.GetTable());
    if (count > kMostThumbs) {
        TraceLog(kTooManyThumbsLog, kDressingScripts, static_cast<int>(count),
                 static_cast<int>(kMostThumbs));
        count = kMostThumbs;
    }
    // An empty list leaves no thumbnails, so SelectThumb refuses every index and nothing is
    // applied.
    if (count == 0)
        return;
    mThumbs.resize(static_cast<size_t>(count));
    // An index without a table keeps a default Thumb: locked, with no sprite, which IsHit and
    // GetScreenBounds treat as absent.
    for (int32_t index = 0; index < count; ++index) {
        const Core::ContentReader entry = list.SubAt(index + 1);
        if (entry.HasTable())
            AddThumb(index, entry, count);
    }
}

bool DressItemPalette::CheckMatrix(const Core::ContentReader& matrix)
{
    // Each adjustment is checked by itself; one bad value leaves the swatch's colours as
    // they are (the identity), not half made.
    bool good = true;
    // Every key is checked even after a failure, so each bad adjustment gets its own log line.
    for (const char* key : {"saturation", "brightness", "contrast", "burn", "hue"}) {
        if (matrix.Fits(key, kAdjustmentRange))
            continue;
        TraceLog(kBadMatrixLog, matrix.GetWhere().CStr(), matrix.KeyName(key).CStr(),
                 kAdjustmentRange.low, kAdjustmentRange.high);
        good = false;
    }
    return good;
}

void DressItemPalette::AddThumb(int32_t index, const Core::ContentReader& entry, int32_t count)
{
    const int level =
        mWorld.GetActivity().GetRecord().GetDressDetail(static_cast<DressPart>(mItemId));
    Thumb& thumb = mThumbs[static_cast<size_t>(index)];
    // Thumbnail k is unlocked when k is at most the item's dress-detail level: level 2 unlocks 0,
    // 1 and 2.
    thumb.unlocked = index <= level;
    // Folder, item name and index: item 1, index 2 gives
    // "level/customization/texture/jade_dress2", and "_thumb" is added for the thumbnail picture.
    const TString name =
        TString::Printf("%s%s%d", kTextureFolder, kItemNames[static_cast<size_t>(mItemId)], index);
    std::shared_ptr<TTexture> picture;
    // Only an unlocked thumbnail loads its dress picture; a locked one shows the lock picture and
    // keeps dress empty, so it can dress nothing.
    if (thumb.unlocked) {
        picture = mWorld.GetActivity().GetTexture(name + "_thumb");
        thumb.dress = mWorld.GetActivity().GetTexture(name);
    } else {
        picture = mWorld.GetActivity().GetTexture(kLockedThumb);
    }
    // The glow is made once, from thumbnail 0's picture and full size, and shared by every
    // highlight; with one thumbnail, or no picture for thumbnail 0, mThumbGlow stays empty.
    if (index == 0 && count > 1 && picture)
        mThumbGlow = Core::Texture::TextureManager::Instance().CreateGlowTexture(
            picture, TRect(0, 0, picture->GetWidth(), picture->GetHeight()), kThumbGlowRadius,
            TColor(static_cast<float>((kThumbGlowColour >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((kThumbGlowColour >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(kThumbGlowColour & 0xFF) / 255.0f, 1.0f),
            kThumbGlowStrength, 1);
    thumb.highlight = MakeTopLeftSprite(-1, mThumbGlow);
    // The highlight sits at (-5, -5) from its thumbnail's corner, kThumbGlowRadius up and left,
    // and starts hidden.
    const float offset = -static_cast<float>(kThumbGlowRadius);
    thumb.highlight->SetPosition(TVec2(offset, offset));
    thumb.highlight->SetVisible(false);
    thumb.sprite = MakeTopLeftSprite(0, picture);
    // The highlight is a child of the thumbnail sprite, so it moves with the thumbnail placed from
    // the entry's x and y.
    thumb.sprite->SetPosition(ReadPoint(entry));
    thumb.sprite->AddChild(thumb.highlight);
    GetSprite()->AddChild(thumb.sprite);
}

// ---- choosing ----

void DressItemPalette::SelectSwatch(int32_t index, bool apply)
{
    // A locked or nonexistent index changes nothing, glow included; otherwise the old glow hides
    // before the new one shows, so at most one swatch glow is visible.
    if (!IsSwatchUnlocked(index))
        return;
    if (TSprite* previous = GetSwatchGlow(mSelectedSwatch))
        previous->SetVisible(false);
    mSelectedSwatch = index;
    if (TSprite* glow = GetSwatchGlow(index))
        glow->SetVisible(true);
    if (apply)
        ApplyToHeroine();
}

void DressItemPalette::SelectThumb(int32_t index, bool apply)
{
    // An index outside the list returns before anything changes, the heroine included.
    if (index < 0 || index >= GetThumbCount())
        return;
    if (TSprite* previous = GetThumbHighlight(mSelectedThumb))
        previous->SetVisible(false);
    mSelectedThumb = index;
    if (TSprite* highlight = GetThumbHighlight(index))
        highlight->SetVisible(true);
    // Swatches show only while the chosen variant takes colour: under a one-pixel-wide variant
    // every colour and glow hides; otherwise unlocked colours show and only the chosen swatch
    // glows.
    const bool wide = IsWide();
    for (int32_t swatch = 0; swatch < mSwatchCount; ++swatch) {
        const Swatch& entry = mSwatches[static_cast<size_t>(swatch)];
        entry.colour->SetVisible(wide && entry.unlocked);
        entry.glow->SetVisible(wide && swatch == mSelectedSwatch);
    }
    if (apply)
        ApplyToHeroine();
}

void DressItemPalette::Refresh()
{
    // Re-shows the swatch glow without applying, then reselects the thumbnail with apply, so the
    // heroine is dressed exactly once; with no thumbnail chosen nothing is applied.
    if (IsSwatchUnlocked(mSelectedSwatch))
        SelectSwatch(mSelectedSwatch, false);
    SelectThumb(mSelectedThumb, true);
}

bool DressItemPalette::IsWide() const
{
    // A missing dress picture counts as width 0, so a locked thumbnail also hides the swatches.
    return Width(GetDetailTexture(mSelectedThumb)) > 1;
}

void DressItemPalette::ApplyToHeroine()
{
    mWorld.ApplyItemTexture(mItemId, BuildRecolouredTexture());
}

std::shared_ptr<TTexture> DressItemPalette::BuildRecolouredTexture() const
{
    // Recolours a same-sized copy, leaving the variant's own picture untouched; a failed create or
    // copy gives an empty result, which ApplyItemTexture takes as nothing worn.
    const std::shared_ptr<TTexture> dress = GetDetailTexture(mSelectedThumb);
    if (!dress)
        return nullptr;
    std::shared_ptr<TTexture> result =
        TTexture::Create(dress->GetWidth(), dress->GetHeight(), true);
    if (!result || !dress->CopyTo(0, 0, nullptr, *result))
        return nullptr;
    // With no swatch chosen the matrix is kIdentity.
    Core::Texture::TextureManager::Instance().ApplyColorMatrix(
        result, TRect(0, 0, result->GetWidth(), result->GetHeight()),
        GetSwatchMatrix(mSelectedSwatch));
    return result;
}

bool DressItemPalette::OnMouseDown(const TVec2& point)
{
    // Swatches are tested first, and only while the chosen thumbnail has a dress picture; locked
    // swatches are passed over, so such a click goes on to the thumbnails.
    if (mSwatchCount > 0 && GetDetailTexture(mSelectedThumb)) {
        for (int32_t index = 0; index < mSwatchCount; ++index) {
            const Swatch& swatch = mSwatches[static_cast<size_t>(index)];
            if (!swatch.unlocked || !IsHit(swatch.colour, point))
                continue;
            mWorld.GetActivity().PlaySound(kSelectSound);
            SelectSwatch(index, true);
            return true;
        }
    }
    for (int32_t index = 0; index < GetThumbCount(); ++index) {
        const Thumb& thumb = mThumbs[static_cast<size_t>(index)];
        if (!IsHit(thumb.sprite, point))
            continue;
        // A locked thumbnail, or the only one, takes the click without effect.
        if (thumb.unlocked && GetThumbCount() > 1) {
            mWorld.GetActivity().PlaySound(kSelectSound);
            SelectThumb(index, true);
        }
        // Any hit thumbnail claims the click, even when nothing changes; false comes only when no
        // swatch or thumbnail was hit.
        return true;
    }
    return false;
}

DrawState DressItemPalette::ParentStateOf(const TSprite& sprite) const
{
    // Collects the ancestors up to and including the palette's sprite, then composes their draw
    // states outermost first onto the palette's parent world matrix: for a swatch colour the chain
    // is holder, palette sprite, composed as palette sprite, then holder.
    std::vector<const TSprite*> chain;
    const TSprite* own = GetSprite().get();
    for (const TSprite* parent = sprite.GetParent(); parent != nullptr;
         parent = parent->GetParent()) {
        chain.push_back(parent);
        if (parent == own)
            break;
    }
    DrawState state = GetParentWorldMatrix();
    for (auto parent = chain.rbegin(); parent != chain.rend(); ++parent)
        state = DrawState::Compose((*parent)->GetDrawState(), state);
    return state;
}

bool DressItemPalette::IsHit(const std::shared_ptr<TSprite>& sprite, const TVec2& point) const
{
    // A null sprite, as for a thumbnail entry without a table, never hits.
    return sprite && sprite->HitTest(point, ParentStateOf(*sprite), -1, 0);
}

bool DressItemPalette::GetScreenBounds(TSprite* sprite, TRect& out) const
{
    // Hidden sprites report no box: a locked swatch, or any swatch while a one-pixel-wide variant
    // is chosen, gives false.
    if (sprite == nullptr || !sprite->IsVisible())
        return false;
    sprite->GetBounds(out, ParentStateOf(*sprite), 0);
    return true;
}

bool DressItemPalette::GetSwatchBounds(int32_t index, TRect& out) const
{
    return GetScreenBounds(GetSwatchSprite(index), out);
}

bool DressItemPalette::GetThumbBounds(int32_t index, TRect& out) const
{
    return GetScreenBounds(GetThumbSprite(index), out);
}

// ---- the record ----

void DressItemPalette::StoreChoice()
{
    // Nothing is written for a refused id.
    if (!HasValidItem())
        return;
    Core::GameUserData& record = mWorld.GetActivity().GetRecord();
    const auto part = static_cast<DressPart>(mItemId);
    // Both indices are cast to uint16_t, so the -1 of no choice is handed over as 65535.
    record.SetSwatchChoice(part, static_cast<uint16_t>(mSelectedSwatch));
    record.SetVariant(part, static_cast<uint16_t>(mSelectedThumb));
    Core::CustomColorData* colours = record.GetColorData(part);
    // Without colour data for the part only the indices are stored.
    if (colours == nullptr)
        return;
    const std::shared_ptr<TTexture> dress = GetDetailTexture(mSelectedThumb);
    // A chosen thumbnail with no dress picture (locked or none chosen) clears the texture name and
    // leaves the stored matrix as it was.
    if (!dress) {
        colours->SetTextureName(TString());
        return;
    }
    colours->SetTextureName(BaseNameOf(dress->GetSourceKey()));
    // The swatch's matrix is stored, kIdentity when no swatch is chosen.
    colours->SetMatrix(ToRecordMatrix(GetSwatchMatrix(mSelectedSwatch)));
}

TString DressItemPalette::BaseNameOf(const TString& sourceKey)
{
    // "level/customization/texture/jade_dress2.png" gives "jade_dress2"; a key with no slash
    // starts at 0, one with no dot runs to its end, and longer names are cut to 29 characters.
    const std::string key = sourceKey.CStr();
    const size_t slash = key.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // The dot is searched from the name's start, so dots in folder names are ignored.
    const size_t dot = key.find('.', start);
    const size_t end = dot == std::string::npos ? key.size() : dot;
    const std::string name = key.substr(start, std::min(end - start, kMostNameLength));
    return TString(name.c_str());
}

// ---- queries ----

bool DressItemPalette::IsSwatchUnlocked(int32_t index) const
{
    // Each query checks its index against the built count, so -1 and indices past the lists give
    // false, null, empty or kIdentity instead of reading unbuilt entries.
    return index >= 0 && index < mSwatchCount && mSwatches[static_cast<size_t>(index)].unlocked;
}

bool DressItemPalette::IsThumbUnlocked(int32_t index) const
{
    return index >= 0 && index < GetThumbCount() && mThumbs[static_cast<size_t>(index)].unlocked;
}

TSprite* DressItemPalette::GetSwatchSprite(int32_t index) const
{
    return index >= 0 && index < mSwatchCount ? mSwatches[static_cast<size_t>(index)].colour.get()
                                              : nullptr;
}

TSprite* DressItemPalette::GetSwatchGlow(int32_t index) const
{
    return index >= 0 && index < mSwatchCount ? mSwatches[static_cast<size_t>(index)].glow.get()
                                              : nullptr;
}

TSprite* DressItemPalette::GetThumbSprite(int32_t index) const
{
    return index >= 0 && index < GetThumbCount() ? mThumbs[static_cast<size_t>(index)].sprite.get()
                                                 : nullptr;
}

TSprite* DressItemPalette::GetThumbHighlight(int32_t index) const
{
    return index >= 0 && index < GetThumbCount()
               ? mThumbs[static_cast<size_t>(index)].highlight.get()
               : nullptr;
}

std::shared_ptr<TTexture> DressItemPalette::GetDetailTexture(int32_t index) const
{
    // Empty for a locked thumbnail as well as for an index outside the list.
    return index >= 0 && index < GetThumbCount() ? mThumbs[static_cast<size_t>(index)].dress
                                                 : nullptr;
}

const Core::ColorMatrix& DressItemPalette::GetSwatchMatrix(int32_t index) const
{
    return index >= 0 && index < mSwatchCount ? mSwatches[static_cast<size_t>(index)].matrix
                                              : kIdentity;
}

} // namespace YOLT::CustomizationMinigame
