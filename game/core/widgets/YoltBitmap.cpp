/*
 * Builds a picture window from its style. LoadImage creates the animated sprite and applies alpha,
 * tint, placement and an optional colour-adjusted copy; WidgetAnimations then takes that sprite as
 * its animation target. Init needs this order, because Load skips the animations when no sprite
 * exists yet. Each Update advances the animations and compares the sprite's current frame with the
 * last one seen. It invalidates only on a change and sets the window's stepping pace from the
 * animations' busy state.
 */
#include "game/core/widgets/YoltBitmap.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/anim/TAnimatedTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/widgets/PrivateCopy.h"
#include "game/core/widgets/WidgetStyle.h"

namespace YOLT::Core {

namespace {

// The mark is matched anywhere in the image name, so "ui/intro.xml" loads as an animated texture.
constexpr const char* kAnimationMark = ".xml";
constexpr const char* kAnimationFunction = "DoAnim";

} // namespace

YoltBitmap::YoltBitmap() = default;
YoltBitmap::~YoltBitmap() = default;

void YoltBitmap::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    LoadImage(style);
    mAnimations.Load(style, mSprite, GetName().CStr());
    // The window's task starts at the style's period; Update later switches it between this period
    // and riding along with turns.
    StartAnim(WidgetAnimations::ReadPeriod(style), true, true, false);
    const double scale = style.GetNumber("scale", 1.0);
    // Scaling comes after Load so the animators' offsets are scaled along with the placement.
    if (scale != 1.0)
        SetScale(static_cast<float>(scale));
    // Sizing comes before placement, so PlaceWindowFromTable works with the final width and
    // height.
    FitSize(style);
    mAnimations.StartEnter();
    PlaceWindowFromTable(this, style);
}

void YoltBitmap::LoadImage(const TWindowStyle& style)
{
    const TString image = style.GetString("image", TString());
    if (image.Length() == 0)
        return;
    const bool animated = image.Find(kAnimationMark) >= 0;
    std::shared_ptr<TTexture> texture;
    if (animated)
        texture = TAnimatedTexture::Get(image, TString(), TString());
    else
        texture = TTexture::Get(image);
    SetTexture(texture);
    LoadImageData(style);
    // The animation function is started only after LoadImageData, which may replace the texture
    // with a copy.
    if (animated)
        mSprite->Play(kAnimationFunction);
    mSprite->SetAlpha(static_cast<float>(style.GetNumber("alpha", 1.0)));
    mSprite->SetTint(style.GetColor("tint", TColor(1.0f, 1.0f, 1.0f, 1.0f)));
    // Without "positionMatrix" the placement keeps its default and the sprite's matrix is left
    // untouched.
    if (std::unique_ptr<TLuaTable> placement = style.GetTable("positionMatrix")) {
        mAnimations.GetPlacement() = ReadPlacementMatrix(*placement);
        mSprite->SetMatrix(mAnimations.GetPlacement());
    }
}

void YoltBitmap::LoadImageData(const TWindowStyle& style)
{
    std::unique_ptr<TLuaTable> data = style.GetTable("imageData");
    if (!data)
        return;
    std::unique_ptr<TLuaTable> colours = data->GetTable("colormatrix");
    if (std::shared_ptr<TTexture> copy =
            MakeColourAdjustedCopy(mSprite->GetTexture(), colours.get()))
        mSprite->SetTexture(copy);
}

void YoltBitmap::FitSize(const TWindowStyle& style)
{
    int width = style.GetInt("w", 0);
    int height = style.GetInt("h", 0);
    if (mSprite && (width == 0 || height == 0)) {
        TRect bounds;
        mSprite->GetBounds(bounds, DrawState());
        // Each side falls back on its own: "w" 200 with "h" 0 and a picture 64 tall gives 200 by
        // 64. Without a sprite a missing side stays 0.
        if (width == 0)
            width = bounds.right - bounds.left;
        if (height == 0)
            height = bounds.bottom - bounds.top;
    }
    SetSize(width, height);
}

void YoltBitmap::SetTexture(std::shared_ptr<TTexture> texture)
{
    if (!mSprite) {
        mSprite = TAnimatedSprite::Create();
        mSprite->SetFlags(DrawState::kUseOrigin);
    }
    mSprite->SetTexture(std::move(texture));
    // Resyncing the shown frame here keeps the next Update from counting the new texture's frame
    // as a change, since this call already invalidates.
    mShownFrame = mSprite->GetCurrentFrame();
    InvalidateWindows();
    // A window already sized by its script keeps that size.
    if (GetWidth() > 0 && GetHeight() > 0)
        return;
    TRect bounds;
    mSprite->GetBounds(bounds, DrawState());
    if (bounds.right > bounds.left && bounds.bottom > bounds.top)
        SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void YoltBitmap::SetScale(float s)
{
    mAnimations.SetScale(s);
    InvalidateWindows();
}

void YoltBitmap::Draw()
{
    if (!mSprite)
        return;
    TDraw2dScope scope;
    if (scope.HasBegun())
        mSprite->Draw(DrawState());
}

bool YoltBitmap::Update()
{
    bool changed = mAnimations.Update();
    if (mSprite) {
        // Frame changes of the animated texture count even when no widget animation runs.
        changed = changed || mSprite->GetCurrentFrame() != mShownFrame;
        mShownFrame = mSprite->GetCurrentFrame();
    }
    if (changed)
        InvalidateWindows();
    // At rest only the animated picture's own task moves it, and it wakes the loop.
    mAnimations.Pace(*this, mAnimations.IsBusy());
    // Update always returns true, so the window keeps being updated.
    return true;
}

YoltBitmap* FindYoltBitmap(const TString& name, TWindow* parent)
{
    // A null parent gives null without a search.
    return parent != nullptr ? KindCast<YoltBitmap>(parent->FindChild(name, -1)) : nullptr;
}

} // namespace YOLT::Core
