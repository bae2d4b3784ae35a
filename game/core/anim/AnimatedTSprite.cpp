/*
 * Forwards each AnimatedObject call to the wrapped sprite. Without a sprite the getters answer
 * neutral values (identity matrix, hidden, alpha 1, white tint, blend -1, empty bounds) and the
 * setters do nothing.
 */
#include "game/core/anim/AnimatedTSprite.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/TBlendMode.h"
#include "engine/graphics/sprite/TSprite.h"

namespace YOLT::Core::Tweening {

AnimatedTSprite::AnimatedTSprite(std::shared_ptr<TSprite> sprite) : mSprite(std::move(sprite)) {}

TMat3 AnimatedTSprite::GetMatrix() const
{
    return mSprite ? mSprite->GetMatrix() : TMat3();
}

void AnimatedTSprite::SetMatrix(const TMat3& matrix)
{
    if (mSprite)
        mSprite->SetMatrix(matrix);
}

bool AnimatedTSprite::IsVisible() const
{
    return mSprite && mSprite->IsVisible();
}

void AnimatedTSprite::SetVisible(bool visible)
{
    if (mSprite)
        mSprite->SetVisible(visible);
}

float AnimatedTSprite::GetAlpha() const
{
    return mSprite ? mSprite->GetAlpha() : 1.0f;
}

void AnimatedTSprite::SetAlpha(float alpha)
{
    if (mSprite)
        mSprite->SetAlpha(alpha);
}

TColor AnimatedTSprite::GetTint() const
{
    return mSprite ? mSprite->GetDrawState().tint : TColor(1, 1, 1, 1);
}

bool AnimatedTSprite::SetTint(const TColor& tint)
{
    if (mSprite)
        mSprite->SetTint(tint);
    return true;
}

int AnimatedTSprite::GetBlendMode() const
{
    // A draw state without a blend mode of its own means the parent's, reported as -1.
    if (!mSprite || !mSprite->GetDrawState().blendMode)
        return -1;
    return static_cast<int>(*mSprite->GetDrawState().blendMode);
}

bool AnimatedTSprite::SetBlendMode(int mode)
{
    if (mSprite)
        mSprite->GetDrawState().blendMode = BlendModeFromNumber(mode);
    return true;
}

TRect AnimatedTSprite::GetBounds()
{
    TRect bounds;
    if (!mSprite)
        return bounds;
    // Bounds are measured under an identity matrix so they come out in the sprite's own
    // coordinates. The saved matrix is put back afterwards, leaving the animated transform
    // unchanged.
    const TMat3 saved = mSprite->GetMatrix();
    mSprite->SetMatrix(TMat3());
    mSprite->GetBounds(bounds, DrawState(), -1);
    mSprite->SetMatrix(saved);
    return bounds;
}

} // namespace YOLT::Core::Tweening
