/*
 * Copies a texture into a new one of the same size. A ColorMatrix loaded from the colours table is
 * then applied to the copy through the texture manager, so only the copy changes.
 */
#include "game/core/widgets/PrivateCopy.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "game/core/graphics/ColorMatrix.h"
#include "game/core/graphics/TextureManager.h"

namespace YOLT::Core {

std::shared_ptr<TTexture> MakeColourAdjustedCopy(const std::shared_ptr<TTexture>& source,
                                                 TLuaTable* colours)
{
    // A zero-sized or null source gives null before anything is allocated. A failed create or
    // pixel copy also gives null.
    if (!source || source->GetWidth() <= 0 || source->GetHeight() <= 0)
        return nullptr;
    std::shared_ptr<TTexture> copy =
        TTexture::Create(source->GetWidth(), source->GetHeight(), source->HasAlpha());
    if (!copy || !source->CopyTo(0, 0, nullptr, *copy))
        return nullptr;
    ColorMatrix matrix;
    matrix.LoadFromTable(colours);
    Texture::TextureManager::Instance().ApplyColorMatrix(
        copy, TRect(0, 0, copy->GetWidth(), copy->GetHeight()), matrix);
    return copy;
}

} // namespace YOLT::Core
