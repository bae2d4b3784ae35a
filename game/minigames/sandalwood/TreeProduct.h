#pragma once

// A falling product of the catching minigame: a fruit, a leaf or a flower (the kinds
// derive from it). Its picture is the product's texture of its kind and variant
// (ProductId::BuildTextureName without prefix and suffix), hung from its bottom centre;
// it stands at the start position and joins the world's main layer. Each update first
// checks whether it has left play: once its y reaches the display height less its
// picture's height it asks the world to remove it and does nothing more. A missing
// picture measures 0 x 0. Main thread only.

#include "engine/foundation/math/TVec3.h"
#include "game/core/entity/EntityHost.h"
#include "game/core/entity/MovableEntity.h"
#include "game/minigames/sandalwood/ProductId.h"

#include <cstdint>

namespace YOLT::SandalwoodMinigame {

class SandalwoodWorld;

class TreeProduct : public Core::MovableEntity
{
public:
    // Kind and variant of the picture; the product is placed at start, not yet added to
    // the world (see Launch).
    TreeProduct(SandalwoodWorld& world, int32_t kind, int32_t variant, const TVec3& start);

    virtual int32_t GetKind() const = 0;
    int32_t GetVariant() const { return mVariant; }
    ProductId GetId() const { return {GetKind(), mVariant}; }

    void Update() override;

    // Adds product to the world's main layer; the product returned stays owned there.
    template <class Kind> static Kind* Launch(std::unique_ptr<Kind> product)
    {
        Kind* raw = product.get();
        raw->mWorld.GetActivity().AddEntity(std::move(product));
        return raw;
    }

protected:
    // The motion of a product still in play.
    virtual void Move() = 0;
    SandalwoodWorld& GetWorld() const { return mWorld; }

private:
    SandalwoodWorld& mWorld;
    int32_t mVariant;
    int32_t mPictureHeight = 0;
    bool mGone = false;
};

} // namespace YOLT::SandalwoodMinigame
