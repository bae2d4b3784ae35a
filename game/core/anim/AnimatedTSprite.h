#pragma once

// An engine sprite (TSprite) as an AnimatedObject: matrix, visibility and the alpha, tint
// and blend mode of the sprite's own draw state. Blend mode -1, or any number that names
// no mode, leaves the sprite on its parent's mode. Without a sprite every query answers
// the identity, hidden, alpha 1, white, -1 and an empty box, and every change is dropped.

#include "game/core/anim/AnimatedObject.h"

#include <memory>

class TSprite;

namespace YOLT::Core::Tweening {

class AnimatedTSprite final : public AnimatedObject
{
public:
    // The sprite is shared with whoever else shows it (its parent, its owner).
    explicit AnimatedTSprite(std::shared_ptr<TSprite> sprite = nullptr);

    std::shared_ptr<TSprite> GetSprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<TSprite> sprite) { mSprite = std::move(sprite); }

    TMat3 GetMatrix() const override;
    void SetMatrix(const TMat3& matrix) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;
    TColor GetTint() const override;
    bool SetTint(const TColor& tint) override;
    int GetBlendMode() const override;
    bool SetBlendMode(int mode) override;
    // The box of the sprite and its children, hidden ones included, measured with the
    // sprite's matrix set to the identity for the while.
    TRect GetBounds() override;

private:
    std::shared_ptr<TSprite> mSprite;
};

} // namespace YOLT::Core::Tweening
