/*
 * Builds the basket sprite as a stack of child pictures and rebuilds that stack whenever its
 * contents change. The constructor loads the front and back textures, anchors the basket at the
 * front's bottom centre and registers it with the world. OnCatch adds a product's command icon,
 * keeping only the most recent ones, and RefreshSprites drops all icons. Both end in AttachAll,
 * which re-adds every child in order.
 */
#include "game/minigames/sandalwood/Basket.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/EntityHost.h"
#include "game/minigames/sandalwood/SandalwoodWorld.h"
#include "game/minigames/sandalwood/TreeProduct.h"

namespace YOLT::SandalwoodMinigame {

Basket::Basket(SandalwoodWorld& world)
    : MovableEntity(TSprite::Create(0)), mWorld(world), mFront(TSprite::Create(1)),
      mBack(TSprite::Create(-1))
{
    mFront->SetTexture(world.GetActivity().GetTexture(kFrontTexture));
    mBack->SetTexture(world.GetActivity().GetTexture(kBackTexture));
    AttachAll();
    const std::shared_ptr<TTexture> front = mFront->GetTexture();
    // Integer division: a front 101 pixels wide anchors at x 50. A missing front texture anchors
    // at (0, 0).
    SetAnchor(TVec2(static_cast<float>(GetFrontWidth() / 2),
                    static_cast<float>(front ? front->GetHeight() : 0)));
    world.RegisterBasket(this);
}

int32_t Basket::GetFrontWidth() const
{
    const std::shared_ptr<TTexture> front = mFront->GetTexture();
    return front ? front->GetWidth() : 0;
}

void Basket::OnCatch(const TreeProduct& product)
{
    const std::shared_ptr<TTexture> texture = mWorld.GetActivity().GetTexture(
        ProductId::BuildTextureName(product.GetKind(), product.GetVariant(), "command", ""));
    std::shared_ptr<TSprite> icon = TSprite::Create(0);
    icon->SetTexture(texture);
    mIcons.push_back(icon);
    // Only the last kKeptIcons icons stay: a third catch drops the oldest of the first two.
    if (mIcons.size() > kKeptIcons)
        mIcons.erase(mIcons.begin());
    AttachAll();
}

void Basket::RefreshSprites()
{
    mIcons.clear();
    AttachAll();
}

void Basket::AttachAll()
{
    // Children are rebuilt from scratch each time and added in this order: back, then icons, then
    // front.
    GetSprite()->RemoveAllChildren();
    GetSprite()->AddChild(mBack);
    // Centred over the basket, side by side when two show, each raised by a third of its
    // height.
    const float frontWidth = static_cast<float>(GetFrontWidth());
    for (size_t i = 0; i < mIcons.size(); ++i) {
        const std::shared_ptr<TTexture> texture = mIcons[i]->GetTexture();
        const int32_t width = texture ? texture->GetWidth() : 0;
        const int32_t height = texture ? texture->GetHeight() : 0;
        // Example: two 40x30 icons over a 120-wide front both start at x 40; the first shifts by
        // -12 to 28, the second by +12 to 52, and both sit at y -10.
        const float spread = mIcons.size() > 1 ? (i == 0 ? -0.3f : 0.3f) : 0.0f;
        const float x =
            (frontWidth - static_cast<float>(width)) * 0.5f + spread * static_cast<float>(width);
        mIcons[i]->SetPosition(TVec2(x, static_cast<float>(-(height / 3))));
        GetSprite()->AddChild(mIcons[i]);
    }
    GetSprite()->AddChild(mFront);
}

} // namespace YOLT::SandalwoodMinigame
