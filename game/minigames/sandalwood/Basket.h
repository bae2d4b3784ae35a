#pragma once

// The gardener's basket: a back picture (layer -1), the small pictures of the last
// caught products (layer 0) and a front picture (layer 1), all children of its own
// untextured sprite, which hangs from the front picture's bottom centre. A catch adds
// the product's command icon, raised by a third of its height so that it shows above
// the rim; the basket keeps the kKeptIcons most recent ones. It registers itself with
// the world when built. Main thread only.

#include "game/core/entity/MovableEntity.h"

#include <memory>
#include <vector>

class TSprite;

namespace YOLT::SandalwoodMinigame {

class SandalwoodWorld;
class TreeProduct;

class Basket : public Core::MovableEntity
{
public:
    static constexpr size_t kKeptIcons = 2;
    static constexpr const char* kFrontTexture = "level/sandalwood/texture/basquet_front";
    static constexpr const char* kBackTexture = "level/sandalwood/texture/basquet_back";

    explicit Basket(SandalwoodWorld& world);

    // Shows product's icon inside the basket.
    void OnCatch(const TreeProduct& product);
    // Back and front only; the icons are dropped.
    void RefreshSprites();

    const std::vector<std::shared_ptr<TSprite>>& GetIcons() const { return mIcons; }
    int32_t GetFrontWidth() const;

private:
    void AttachAll();

    SandalwoodWorld& mWorld;
    std::vector<std::shared_ptr<TSprite>> mIcons;
    std::shared_ptr<TSprite> mFront;
    std::shared_ptr<TSprite> mBack;
};

} // namespace YOLT::SandalwoodMinigame
