/*
 * Turns a texture name from a level script into a sprite entity. MakeSprite picks an animated or a
 * still sprite by the name, and the sprite constructor anchors the result at its picture's bottom
 * centre. CreateFromScript reads the table, builds the decoration, applies the table's fields and
 * hands ownership to the host.
 */
#include "game/spa/decorations/Decoration.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "game/core/entity/EntityHost.h"

#include <algorithm>

namespace YOLT::Velmora {

Decoration::Decoration(Core::EntityHost* host, const TString& textureName)
    : Decoration(MakeSprite(host, textureName))
{
}

Decoration::Decoration(std::shared_ptr<TSprite> sprite) : Identified(std::move(sprite))
{
    AnchorAtBottomCentre();
}

bool Decoration::IsAnimationName(const TString& textureName)
{
    // A match at index 0 does not count, so a name that begins with the mark is treated as a still
    // picture.
    return textureName.Find(kAnimationMark) > 0;
}

std::shared_ptr<TSprite> Decoration::MakeSprite(Core::EntityHost* host, const TString& textureName)
{
    // Animations are fetched by name and need no host.
    if (IsAnimationName(textureName)) {
        std::shared_ptr<TAnimatedTexture> animation = TAnimatedTexture::Get(textureName);
        // A missing animation or texture gives a null sprite, and CreateFromScript still places
        // the decoration.
        if (!animation)
            return nullptr;
        std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
        sprite->SetTexture(animation);
        sprite->Play(kAnimationFunction);
        return sprite;
    }
    std::shared_ptr<TTexture> texture = host != nullptr ? host->GetTexture(textureName) : nullptr;
    return texture ? TSprite::Create(0, std::move(texture)) : nullptr;
}

void Decoration::AnchorAtBottomCentre()
{
    std::shared_ptr<TSprite> sprite = GetSprite();
    // Without a sprite or texture the anchor is left as it was.
    std::shared_ptr<TTexture> texture = sprite ? sprite->GetTexture() : nullptr;
    if (!texture)
        return;
    // Negative sizes are clamped to 0, and the halving rounds down: a width of 33 gives an anchor
    // x of 16.
    const auto width = static_cast<unsigned>(std::max(texture->GetWidth(), 0));
    const auto height = static_cast<unsigned>(std::max(texture->GetHeight(), 0));
    SetAnchor(TVec2(static_cast<float>(width / 2), static_cast<float>(height)));
}

void Decoration::CreateFromScript(Core::EntityHost* host, TLuaTable* table)
{
    if (table == nullptr)
        return;
    const TString textureName = table->GetString("textureName");
    // An empty name creates nothing and logs nothing.
    if (textureName.Length() == 0)
        return;
    if (host == nullptr) {
        TraceLog("ERROR: spa: Decoration %s: no current activity to place it in",
                 textureName.CStr());
        return;
    }
    auto decoration = std::make_unique<Decoration>(host, textureName);
    // The table's fields apply after construction, on top of the anchored sprite, before the host
    // takes ownership.
    decoration->LoadFromTable(*table);
    host->AddEntity(std::move(decoration));
}

} // namespace YOLT::Velmora
