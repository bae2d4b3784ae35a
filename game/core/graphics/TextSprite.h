#pragma once

// A sprite that shows text: it owns a text layout in the engine's vector fonts, renders
// it into a texture of its own when something changed (never per frame, never while
// hidden), and is then drawn like any sprite of the sprite tree. Game widgets, score
// labels, credit lines and floating money texts use it.
//
// The box is given without and kept with a margin of 2 pixels on every side. In the fixed
// size mode the texture is the box; in the fit mode it follows the text: with wrapping
// the box's width and as many lines as the text takes, without wrapping one line as wide
// as the text. Glyphs are drawn at (2, 2), over an optional background and inside an
// optional one-pixel border. The sprite's position is the texture's top-left corner.
//
// Rendering happens inside Draw, inside a frame, where render targets are refused: the
// texture is filled with TRenderer::FillRect and written with TTextLayout::DrawInRect,
// both given the texture as their target. The texture is made by code, so after the
// display restored its surfaces a task of the engine's restore list marks the sprite
// dirty; the task leaves the list with the sprite.
//
// Held through std::shared_ptr (Create); SpriteCast<TextSprite> finds it in a sprite
// tree. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "engine/graphics/sprite/TSprite.h"

#include <memory>

class TTextLayout;

namespace YOLT::Core {

class RefreshTaskRegistration;

class TextSprite : public TSprite
{
public:
    enum class SizeMode
    {
        Fixed, // the texture is the box
        Fit,   // the texture follows the text
    };

    static constexpr int kMargin = 2;             // on every side of the text
    static constexpr int kDefaultLineHeight = 12; // pixels

    static TClassId ClassId();
    const char* GetClassName() const override { return "TextSprite"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TSprite::IsKindOf(id); }

    // A text sprite on layer with a box of boxWidth x boxHeight (without the margin) for
    // text in the font fontName (null or "": the built-in font), black, 12 pixels high,
    // wrapped, in the fixed size mode. layoutFlags: the text layout's alignment flags
    // (TTextLayout's kCenter, kRight, kCenterVertical).
    static std::shared_ptr<TextSprite> Create(int layer, int boxWidth, int boxHeight,
                                              const char* fontName, const TString& text,
                                              int layoutFlags = 0);
    ~TextSprite() override;

    // Every setter marks the sprite dirty.
    void SetText(const TString& text);
    TString GetText() const;
    // The text's colour, channels 0-1.
    void SetColor(float red, float green, float blue, float alpha);
    // The line height in pixels (the font size), at least 1.
    void SetFontSize(int pixels);
    // The box with its margin (4 pixels wider and higher than the text's room).
    void SetBoxSize(int width, int height);
    void SetSizeMode(SizeMode mode);
    void SetWrap(bool wrap);
    // Whether to fill the room inside the border with colour (glyphs are then laid over
    // it instead of replacing the texture's pixels).
    void SetBackground(bool fill, const TColor& colour);
    // Whether to draw a one-pixel frame in colour around the texture's edge.
    void SetBorder(bool draw, const TColor& colour);
    void MarkDirty() { mDirty = true; }
    bool IsDirty() const { return mDirty; }

    // The box with its margin; after a render the texture's size.
    int GetWidth() const { return mBoxWidth; }
    int GetHeight() const { return mBoxHeight; }
    SizeMode GetSizeMode() const { return mSizeMode; }
    // The lines the text is laid out in.
    int GetLineCount() const;

    // Renders the text into a new texture when the sprite is dirty. A fixed box narrower
    // or lower than 5 pixels, or a wrapped fit box narrower than 5, leaves the sprite
    // without a texture.
    void Render();
    // Renders when visible (and dirty), then draws as a sprite.
    void Draw(const DrawState& parent, int depth = -1) override;

protected:
    TextSprite(int layer, int boxWidth, int boxHeight, const char* fontName, const TString& text,
               int layoutFlags);

private:
    // The texture's room for the text, after the size mode had its say.
    void FitToText(int& width, int& height);
    void PaintTexture(const std::shared_ptr<TTexture>& texture, int width, int height);

    std::unique_ptr<TTextLayout> mLayout;
    TColor mBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    TColor mBorderColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool mFillBackground = false;
    bool mDrawBorder = false;
    int mBoxWidth;
    int mBoxHeight;
    bool mWrap = true;
    SizeMode mSizeMode = SizeMode::Fixed;
    int mLineHeight = kDefaultLineHeight;
    bool mDirty = true;
    std::unique_ptr<RefreshTaskRegistration> mRefresh;
};

} // namespace YOLT::Core
