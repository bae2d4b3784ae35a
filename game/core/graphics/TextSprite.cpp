#include "game/core/graphics/TextSprite.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/text/TTextLayout.h"
#include "game/core/graphics/RefreshTask.h"
#include "game/core/graphics/RefreshTaskRegistration.h"
#include "game/core/graphics/TextureManager.h"

#include <algorithm>

namespace YOLT::Core {

namespace {

// The smallest box side (margin included) that leaves room for text.
constexpr int kMinimumSide = 5;
// The layout's width for an unwrapped text in a box without width: wider than any line.
constexpr int kUnwrappedRoom = 1 << 15;

} // namespace

TSprite::TClassId TextSprite::ClassId()
{
    static const char id = 0;
    return &id;
}

std::shared_ptr<TextSprite> TextSprite::Create(int layer, int boxWidth, int boxHeight,
                                               const char* fontName, const TString& text,
                                               int layoutFlags)
{
    return std::shared_ptr<TextSprite>(
        new TextSprite(layer, boxWidth, boxHeight, fontName, text, layoutFlags));
}

TextSprite::TextSprite(int layer, int boxWidth, int boxHeight, const char* fontName,
                       const TString& text, int layoutFlags)
    : TSprite(layer), mLayout(CreateTextLayout(text, boxWidth, boxHeight, layoutFlags, fontName,
                                               kDefaultLineHeight, TColor(0.0f, 0.0f, 0.0f, 1.0f))),
      mBoxWidth(boxWidth + 2 * kMargin), mBoxHeight(boxHeight + 2 * kMargin),
      mRefresh(std::make_unique<RefreshTaskRegistration>(
          std::make_unique<RefreshTask>([this] { MarkDirty(); })))
{
    SetFlags(GetFlags() | DrawState::kUseOrigin);
}

// mRefresh goes first: the task leaves the restore list before the sprite is gone.
TextSprite::~TextSprite() = default;

void TextSprite::SetText(const TString& text)
{
    mLayout->SetText(text);
    MarkDirty();
}

TString TextSprite::GetText() const
{
    return mLayout->GetText();
}

void TextSprite::SetColor(float red, float green, float blue, float alpha)
{
    mLayout->SetColor(TColor(red, green, blue, alpha));
    MarkDirty();
}

void TextSprite::SetFontSize(int pixels)
{
    mLineHeight = std::max(pixels, 1);
    mLayout->SetLineHeight(static_cast<unsigned int>(mLineHeight));
    MarkDirty();
}

void TextSprite::SetBoxSize(int width, int height)
{
    mBoxWidth = width;
    mBoxHeight = height;
    MarkDirty();
}

void TextSprite::SetSizeMode(SizeMode mode)
{
    mSizeMode = mode;
    MarkDirty();
}

void TextSprite::SetWrap(bool wrap)
{
    mWrap = wrap;
    MarkDirty();
}

void TextSprite::SetBackground(bool fill, const TColor& colour)
{
    mFillBackground = fill;
    mBackgroundColor = colour;
    MarkDirty();
}

void TextSprite::SetBorder(bool draw, const TColor& colour)
{
    mDrawBorder = draw;
    mBorderColor = colour;
    MarkDirty();
}

int TextSprite::GetLineCount() const
{
    return mLayout->GetLineCount();
}

void TextSprite::Render()
{
    if (!mDirty)
        return;
    const bool fixed = mSizeMode == SizeMode::Fixed;
    if ((fixed && (mBoxWidth < kMinimumSide || mBoxHeight < kMinimumSide)) ||
        (!fixed && mWrap && mBoxWidth < kMinimumSide)) {
        SetTexture(nullptr);
        mDirty = false;
        return;
    }
    int width = mBoxWidth - 2 * kMargin;
    int height = std::max(mBoxHeight - 2 * kMargin, 0);
    mLayout->SetSize(width, height);
    if (!fixed)
        FitToText(width, height);

    std::shared_ptr<TTexture> texture =
        TTexture::Create(width + 2 * kMargin, height + 2 * kMargin, true);
    if (texture)
        PaintTexture(texture, width, height);
    SetTexture(texture);
    SetOrigin(TVec2(0.0f, 0.0f));
    mBoxWidth = width + 2 * kMargin;
    mBoxHeight = height + 2 * kMargin;
    mDirty = false;
}

void TextSprite::FitToText(int& width, int& height)
{
    const int lines = mLayout->GetLineCount();
    if (mWrap) {
        height = lines * mLineHeight;
        mLayout->SetSize(width, height);
        return;
    }
    // Room for every line side by side keeps the text on one line; the texture then takes
    // the line's own width. The layout keeps its wide box: laid out again exactly as wide
    // as its text, the line may break and lose its end below the texture.
    // A box too narrow for any text (a width of 0 asks for the text's own width) gets
    // room for the longest line there can be.
    height = mLineHeight;
    width = width >= kMinimumSide ? std::max(lines, 1) * width : kUnwrappedRoom;
    mLayout->SetSize(width, height);
    TRect bounds;
    mLayout->GetBounds(bounds, 1.0f);
    width = std::max(bounds.right, 0);
}

void TextSprite::PaintTexture(const std::shared_ptr<TTexture>& texture, int width, int height)
{
    TRenderer* live = TRenderer::Get();
    if (live == nullptr)
        return; // nothing to paint with: the texture stays clear
    TRenderer& renderer = *live;
    const TRect inside(1, 1, width + 2 * kMargin - 1, height + 2 * kMargin - 1);
    const TRect room(kMargin, kMargin, width + kMargin, height + kMargin);
    if (mDrawBorder) {
        renderer.FillRect(TRect(0, 0, texture->GetWidth(), texture->GetHeight()), mBorderColor,
                          texture);
        if (!mFillBackground)
            renderer.FillRect(inside, TColor(0.0f, 0.0f, 0.0f, 0.0f), texture);
    }
    mLayout->SetCopyMode();
    if (!mFillBackground) {
        mLayout->DrawInRect(room, 1.0f, 0, 1.0f, texture);
        return;
    }
    renderer.FillRect(inside, mBackgroundColor, texture);
    // The layout's blend mode averages a glyph with what lies below by their alphas, which
    // leaves solid glyphs at half strength over an opaque background. The glyphs are
    // copied onto a clear texture instead and laid over the background.
    const std::shared_ptr<TTexture> glyphs =
        TTexture::Create(texture->GetWidth(), texture->GetHeight(), true);
    if (!glyphs)
        return;
    mLayout->DrawInRect(room, 1.0f, 0, 1.0f, glyphs);
    Texture::TextureManager::Instance().AlphaComposite(glyphs, texture, room, kMargin, kMargin,
                                                       true, Texture::CompositeMode::Normal);
}

void TextSprite::Draw(const DrawState& parent, int depth)
{
    if (!IsVisible())
        return;
    Render();
    TSprite::Draw(parent, depth);
}

} // namespace YOLT::Core
