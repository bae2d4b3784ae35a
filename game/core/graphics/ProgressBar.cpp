/*
 * Shows a value as a bar built from two sprites: the entity's own sprite holds the background, and
 * a child sprite shows a source-rect cut of the bar picture. MeasureBar takes the fill length and
 * start corner from the bar picture's opaque bounds. SetValue maps a value to a fraction and
 * SetFraction marks the bar dirty. PostDraw calls UpdateBarClip, which recomputes the cut only
 * while the bar is dirty.
 */
#include "game/core/graphics/ProgressBar.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/graphics/TextureManager.h"

#include <algorithm>

namespace YOLT::Core {

ProgressBar::ProgressBar(FillDirection direction)
    : Entity(TSprite::Create(0)), mDirection(direction)
{
    CreateSprites();
}

ProgressBar::ProgressBar(const TString& baseName, FillDirection direction) : ProgressBar(direction)
{
    // An empty name leaves both sprites without textures, so mBarLength stays 0 and no bar shows
    // until LoadTextures is called.
    if (baseName.Length() > 0)
        LoadTextures(baseName);
}

ProgressBar::ProgressBar(std::shared_ptr<TTexture> background, std::shared_ptr<TTexture> bar,
                         FillDirection direction)
    : ProgressBar(direction)
{
    GetSprite()->SetTexture(std::move(background));
    mBar->SetTexture(std::move(bar));
    MeasureBar();
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::CreateSprites()
{
    mBar = TSprite::Create(0);
    GetSprite()->AddChild(mBar);
    SetAnchor(TVec2(0.0f, 0.0f));
    mBar->SetFlags(mBar->GetFlags() | DrawState::kUseSourceRect | DrawState::kUseOrigin);
    mBar->SetSourceRect(TRect());
    mDirty = true;
}

void ProgressBar::LoadTextures(const TString& baseName)
{
    GetSprite()->SetTexture(TTexture::Get(baseName + "_bg", 0));
    mBar->SetTexture(TTexture::Get(baseName + "_bar", 0));
    MeasureBar();
}

void ProgressBar::MeasureBar()
{
    TRect bounds;
    Texture::TextureManager::Instance().GetOpaqueBounds(mBar->GetTexture(), bounds, 0xFF000000u, 0,
                                                        false);
    const bool across =
        mDirection == FillDirection::LeftToRight || mDirection == FillDirection::RightToLeft;
    mBarLength = across ? bounds.right - bounds.left : bounds.bottom - bounds.top;
    // The start corner is the edge the fill grows from: the right edge for RightToLeft, the bottom
    // for BottomUp, and otherwise the left and top.
    mStartX = mDirection == FillDirection::RightToLeft ? bounds.right : bounds.left;
    mStartY = mDirection == FillDirection::BottomUp ? bounds.bottom : bounds.top;
    mDirty = true;
}

void ProgressBar::SetValue(float value)
{
    float fraction;
    if (mMaximum > mMinimum)
        fraction = (std::clamp(value, mMinimum, mMaximum) - mMinimum) / (mMaximum - mMinimum);
    else
        fraction = value >= mMaximum ? 1.0f : 0.0f;
    SetFraction(fraction);
}

void ProgressBar::SetFraction(float fraction)
{
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // An unchanged fraction leaves mDirty as it is, so PostDraw does no work.
    if (fraction == mFraction)
        return;
    mFraction = fraction;
    mDirty = true;
}

void ProgressBar::PostDraw()
{
    if (GetSprite()->IsVisible())
        UpdateBarClip();
}

void ProgressBar::UpdateBarClip()
{
    if (!mDirty)
        return;
    const std::shared_ptr<TTexture> texture = mBar->GetTexture();
    const int width = texture ? texture->GetWidth() : 0;
    const int height = texture ? texture->GetHeight() : 0;
    // This truncates: a fraction of 0.5 on a 37-pixel bar shows 18 pixels.
    const int shown = static_cast<int>(static_cast<float>(mBarLength) * mFraction);
    const int a = mStartX;
    const int b = mStartY;
    TRect rect;
    switch (mDirection) {
    case FillDirection::LeftToRight:
        // Each cut runs from the start corner along the fill and spans the whole texture across
        // it. For RightToLeft with a start x of 90 and 30 pixels shown, columns 60 to 90 show.
        rect = TRect(a, b, a + shown, b + height);
        break;
    case FillDirection::RightToLeft:
        rect = TRect(a - shown, b, a, b + height);
        break;
    case FillDirection::TopDown:
        rect = TRect(a, b, a + width, b + shown);
        break;
    case FillDirection::BottomUp:
        rect = TRect(a, b - shown, a + width, b);
        break;
    }
    mBar->SetSourceRect(rect);
    // The sprite moves to the cut's top-left corner, so the shown part covers the same place over
    // the background as it does in the full picture.
    mBar->SetPosition(TVec2(static_cast<float>(rect.left), static_cast<float>(rect.top)));
    mDirty = false;
}

} // namespace YOLT::Core
