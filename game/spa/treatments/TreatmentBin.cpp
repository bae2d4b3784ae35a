#include "game/spa/treatments/TreatmentBin.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/script/TLuaTable.h"
#include "game/core/activity/BaseActivity.h"
#include "game/spa/floor/SpaFloor.h"

namespace YOLT::Velmora {

TreatmentBin::TreatmentBin(const TString& textureName) : Identified(MakeSprite(textureName)) {}

std::shared_ptr<TSprite> TreatmentBin::MakeSprite(const TString& textureName)
{
    Core::BaseActivity* activity = GetCurrentActivity();
    std::shared_ptr<TTexture> texture =
        activity != nullptr ? activity->GetTexture(textureName) : nullptr;
    if (!texture)
        return nullptr;
    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(std::move(texture));
    sprite->Play(kIdleAnimation);
    return sprite;
}

void TreatmentBin::Play(const char* animation)
{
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
    if (textureName.Length() == 0)
        return;
    if (floor == nullptr) {
        TraceLog("ERROR: spa: TreatmentBin %s: no spa level to place it in", textureName.CStr());
        return;
    }
    auto bin = std::make_unique<TreatmentBin>(textureName);
    bin->LoadFromTable(*table);
    floor->SetTreatmentBin(std::move(bin));
}

} // namespace YOLT::Velmora
