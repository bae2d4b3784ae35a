/*
 * Builds a falling product's sprite from its kind and variant's texture. Each update, the product
 * is retired once it reaches the floor; until then its kind moves it.
 */
#include "game/minigames/sandalwood/TreeProduct.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"

namespace YOLT::SandalwoodMinigame {

TreeProduct::TreeProduct(SandalwoodWorld& world, int32_t kind, int32_t variant, const TVec3& start)
    : MovableEntity(TSprite::Create(0)), mWorld(world), mVariant(variant)
{
    const std::shared_ptr<TTexture> texture =
        world.GetActivity().GetTexture(ProductId::BuildTextureName(kind, variant, "", ""));
    GetSprite()->SetTexture(texture);
    const int32_t width = texture ? texture->GetWidth() : 0;
    mPictureHeight = texture ? texture->GetHeight() : 0;
    // Hangs the picture from its bottom centre, so the position is the picture's bottom middle; a
    // 41-pixel width gives an x anchor of 20.
    SetAnchor(TVec2(static_cast<float>(width / 2), static_cast<float>(mPictureHeight)));
    SetPosition(start);
}

void TreeProduct::Update()
{
    if (mGone)
        return;
    // With a display 768 high and a picture 64 high, the floor is 704. mGone makes sure
    // RemoveProduct is asked only once.
    const double floor = static_cast<double>(mWorld.GetDisplayHeight() - mPictureHeight);
    if (static_cast<double>(GetPosition().y) >= floor) {
        mGone = true;
        mWorld.RemoveProduct(this);
        return;
    }
    Move();
}

} // namespace YOLT::SandalwoodMinigame
