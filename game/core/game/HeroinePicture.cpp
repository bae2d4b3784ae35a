/*
 * Composes the heroine's coloured picture. Each dress part's chosen variant is copied onto a blank
 * texture of the overlay's size, recoloured with that part's colour matrix and alpha-composited in
 * kParts order, with the overlay laid in just before the shoes. The mask then replaces the alpha
 * channel, and the result is copied over the animation's texture. Build returns the unchanged
 * animation when the overlay or the blank composition cannot be had, and null only when the
 * animation itself is missing.
 */
#include "game/core/game/HeroinePicture.h"

#include "engine/foundation/assets/TAssetRetainerPause.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "game/core/data/CustomColorData.h"
#include "game/core/data/GameUserData.h"
#include "game/core/graphics/ColorMatrix.h"
#include "game/core/graphics/TextureManager.h"

namespace YOLT::Core {

namespace {

using DressPart = GameUserData::DressPart;
using Texture::TextureManager;

struct PartName
{
    DressPart part;
    const char* name;
};

// In the order they are laid on; the overlay goes in before the shoes.
constexpr PartName kParts[] = {{DressPart::Legs, "jade_legs"},
                               {DressPart::Dress, "jade_dress"},
                               {DressPart::Detail, "jade_detail"},
                               {DressPart::Shoes, "jade_shoes"}};

// Copies the record's nested rows into the ColorMatrix one element at a time, indexed by row and
// then by column.
ColorMatrix ToColorMatrix(const CustomColorData::Matrix& matrix)
{
    ColorMatrix result;
    for (int row = 0; row < ColorMatrix::kRows; ++row) {
        for (int column = 0; column < ColorMatrix::kColumns; ++column)
            result.At(row, column) = matrix[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    return result;
}

// The part in its variant, copied into a new texture of the composition's size and
// recoloured; null when the part's picture is missing.
std::shared_ptr<TTexture> RecolouredPart(const PartName& part, const GameUserData& userData,
                                         const TRect& area)
{
    // No file extension is added: variant 2 of the dress becomes
    // "level/customization/texture/jade_dress2_anim".
    const TString name = TString::Printf("%s%s%d%s", "level/customization/texture/", part.name,
                                         userData.GetVariant(part.part), "_anim");
    std::shared_ptr<TTexture> picture = TTexture::Get(name);
    std::shared_ptr<TTexture> copy = TTexture::Create(area.right, area.bottom, true);
    // A missing picture, a failed allocation and a failed copy all yield null, so Build leaves
    // that layer out.
    if (picture == nullptr || copy == nullptr || !picture->CopyTo(0, 0, nullptr, *copy))
        return nullptr;
    // A part without colour data keeps its original colours.
    if (const CustomColorData* colours = userData.GetColorData(part.part))
        TextureManager::Instance().ApplyColorMatrix(copy, area,
                                                    ToColorMatrix(colours->GetMatrix()));
    return copy;
}

} // namespace

std::shared_ptr<TAnimatedTexture> HeroinePicture::Build(const GameUserData& userData)
{
    std::shared_ptr<TAnimatedTexture> model = TAnimatedTexture::Get(kAnimation);
    if (model == nullptr) {
        TraceLog("ERROR: game: %s cannot be had; the heroine has no picture", kAnimation);
        return nullptr;
    }
    // The overlay, the parts and the mask go into the composition once: the running
    // activity's retainer does not keep them decoded (12 MB) until its end.
    const TAssetRetainerPause pause(TTexture::GetCache());
    // Everything fetched from here on falls under the pause, which lasts until Build returns.
    const std::shared_ptr<TTexture> overlay = TTexture::Get(kOverlay);
    if (overlay == nullptr)
        return model;
    const TRect area(0, 0, overlay->GetWidth(), overlay->GetHeight());
    std::shared_ptr<TTexture> composition = TTexture::Create(area.right, area.bottom, true);
    if (composition == nullptr)
        return model;
    const TextureManager& textures = TextureManager::Instance();
    for (const PartName& part : kParts) {
        // The check runs before the shoes are composited, so the overlay sits above the legs,
        // dress and detail but below the shoes.
        if (part.part == DressPart::Shoes)
            textures.AlphaComposite(overlay, composition, area, 0, 0, true,
                                    Texture::CompositeMode::Normal);
        if (std::shared_ptr<TTexture> layer = RecolouredPart(part, userData, area))
            textures.AlphaComposite(layer, composition, area, 0, 0, true,
                                    Texture::CompositeMode::Normal);
    }
    // Only the alpha channel is copied, so the mask sets the outline without changing the composed
    // colours.
    if (std::shared_ptr<TTexture> mask = TTexture::Get(kAlphaMask))
        textures.CopyChannel(mask, composition, area, 0, 0, Texture::kAlpha, Texture::kAlpha);
    // Writes the composition over the animation's own texture, starting at its top-left corner.
    composition->CopyTo(0, 0, nullptr, *model);
    return model;
}

} // namespace YOLT::Core
