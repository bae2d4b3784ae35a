/*
 * Builds the shelf bin from a Lua table and switches its animation. Glow and StopGlowing set the
 * glow flag and play the matching animation on the bin's animated sprite.
 */
#include "game/spa/treatments/TreatmentBin.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/script/TLuaTable.h"
#include "game/core/entity/EntityHost.h"
#include "game/spa/floor/SpaFloor.h"

namespace YOLT::Velmora {

TreatmentBin::TreatmentBin(Core::EntityHost* host, const TString& textureName)
    : Identified(MakeSprite(host, textureName))
{
}

std::shared_ptr<TSprite> TreatmentBin::MakeSprite(Core::EntityHost* host,
                                                  const TString& textureName)
{
    // A null host, or a texture the host lacks, gives no sprite at all. The bin then still tracks
    // its glow flag but plays nothing.
    std::shared_ptr<TTexture> texture = host != nullptr ? host->GetTexture(textureName) : nullptr;
    if (!texture)
        return nullptr;
    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(std::move(texture));
    // A new bin starts on the idle animation.
    sprite->Play(kIdleAnimation);
    return sprite;
}

void TreatmentBin::Play(const char* animation)
{
    // When the sprite does not cast to TAnimatedSprite, nothing is played.
    if (std::shared_ptr<TAnimatedSprite> sprite = SpriteCast<TAnimatedSprite>(GetSprite()))
        sprite->Play(animation);
}

void TreatmentBin::Glow()
{
    mGlowing = true;
    Play(kGlowingAnimation);
}

void TreatmentBin::StopGlowing()
{
    mGlowing = false;
    Play(kIdleAnimation);
}

void TreatmentBin::CreateFromScript(SpaFloor* floor, TLuaTable* table)
{
    if (table == nullptr)
        return;
    const TString textureName = table->GetString("textureName");
    // An empty name creates nothing and logs nothing.
    if (textureName.Length() == 0)
        return;
    if (floor == nullptr) {
        TraceLog("ERROR: spa: TreatmentBin %s: no spa level to place it in", textureName.CStr());
        return;
    }
    auto bin = std::make_unique<TreatmentBin>(&floor->GetActivity(), textureName);
    bin->LoadFromTable(*table);
    // The floor takes ownership of the bin.
    floor->SetTreatmentBin(std::move(bin));
}

} // namespace YOLT::Velmora
