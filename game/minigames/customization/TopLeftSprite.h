#pragma once

// The dressing screen places every picture by its top-left corner (the art is laid out
// in whole pixels from the figure's and the palettes' corners): a sprite made here has
// its anchor at (0, 0) instead of its picture's centre.

#include "engine/graphics/DrawState.h"
#include "engine/graphics/sprite/TSprite.h"

#include <memory>

namespace YOLT::CustomizationMinigame {

// A new sprite on layer showing texture (may be empty), anchored at its top-left corner.
inline std::shared_ptr<TSprite> MakeTopLeftSprite(int layer,
                                                  std::shared_ptr<TTexture> texture = nullptr)
{
    std::shared_ptr<TSprite> sprite = TSprite::Create(layer, std::move(texture));
    sprite->SetOrigin(TVec2());
    sprite->SetFlags(sprite->GetFlags() | DrawState::kUseOrigin);
    return sprite;
}

} // namespace YOLT::CustomizationMinigame
