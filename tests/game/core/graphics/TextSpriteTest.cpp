// Text sprites: their texture's size in each size mode, the border and background, bold
// runs, when they render, and the restore task that leaves with them.

#include "game/core/graphics/TextSprite.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TRenderer.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/graphics/vector/THvMiniVecDraw.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using YOLT::Core::TextSprite;
using SizeMode = YOLT::Core::TextSprite::SizeMode;

// A renderer (no display: the sprites paint into textures) and a rasteriser of text of
// the test's own.
class TextSpriteTest : public EngineStateTest
{
protected:
    TRenderer mRenderer;
    THvMiniVecDraw mRasteriser;
};

const char kLongText[] = "Warm towels and fresh tea wait for every guest of the spa";

// The same text laid out on its own, as the sprite lays it out.
std::unique_ptr<TTextLayout> Reference(const char* text, int width)
{
    return CreateTextLayout(text, width, 1000, 0, nullptr, TextSprite::kDefaultLineHeight,
                            TColor(0, 0, 0, 1));
}

TEST_F(TextSpriteTest, SmallBoxesLeaveTheSpriteWithoutATexture)
{
    struct Case
    {
        int boxWidth, boxHeight; // with the margin
        SizeMode mode;
        bool wrap;
        bool textured;
    };
    const Case cases[] = {
        {4, 20, SizeMode::Fixed, true, false},  {20, 4, SizeMode::Fixed, true, false},
        {5, 5, SizeMode::Fixed, true, true},    {4, 20, SizeMode::Fit, true, false},
        {5, 0, SizeMode::Fit, true, true},      {4, 20, SizeMode::Fit, false, true},
        {20, 4, SizeMode::Fixed, false, false},
    };
    for (const Case& c : cases) {
        auto sprite = TextSprite::Create(0, 40, 40, nullptr, "Hi");
        sprite->SetBoxSize(c.boxWidth, c.boxHeight);
        sprite->SetSizeMode(c.mode);
        sprite->SetWrap(c.wrap);
        sprite->Render();
        EXPECT_EQ(sprite->GetTexture() != nullptr, c.textured)
            << c.boxWidth << "x" << c.boxHeight << " mode " << int(c.mode) << " wrap " << c.wrap;
        EXPECT_FALSE(sprite->IsDirty());
    }
    auto fixed = TextSprite::Create(0, 1, 1, nullptr, "Hi");
    fixed->Render();
    ASSERT_NE(fixed->GetTexture(), nullptr);
    EXPECT_EQ(fixed->GetTexture()->GetWidth(), 5);
    EXPECT_EQ(fixed->GetTexture()->GetHeight(), 5);
}

TEST_F(TextSpriteTest, AFitBoxFollowsTheText)
{
    // Without wrapping: as wide as the text and one line high, with the margin.
    auto line = TextSprite::Create(0, 30, 100, nullptr, kLongText);
    line->SetSizeMode(SizeMode::Fit);
    line->SetWrap(false);
    line->Render();
    TRect bounds;
    Reference(kLongText, 100000)->GetBounds(bounds, 1.0f);
    ASSERT_GT(bounds.right, 200);
    ASSERT_NE(line->GetTexture(), nullptr);
    EXPECT_EQ(line->GetTexture()->GetWidth(), bounds.right + 4);
    EXPECT_EQ(line->GetTexture()->GetHeight(), 12 + 4);
    EXPECT_EQ(line->GetWidth(), bounds.right + 4) << "the box takes the texture's size";
    EXPECT_EQ(line->GetLineCount(), 1) << "the text stays on one line";
    int lastInk = 0;
    const std::vector<uint32_t> pixels = ReadPixels(*line->GetTexture());
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] >> 24 != 0)
            lastInk = std::max(lastInk, int(i % size_t(bounds.right + 4)));
    EXPECT_GE(lastInk, bounds.right - 2) << "the last word is drawn";

    // With wrapping: the box's width, and every line of the text.
    auto block = TextSprite::Create(0, 80, 10, nullptr, kLongText);
    block->SetSizeMode(SizeMode::Fit);
    block->SetFontSize(16);
    block->Render();
    auto reference = Reference(kLongText, 80);
    reference->SetLineHeight(16);
    ASSERT_GT(reference->GetLineCount(), 2);
    ASSERT_NE(block->GetTexture(), nullptr);
    EXPECT_EQ(block->GetTexture()->GetWidth(), 84);
    EXPECT_EQ(block->GetTexture()->GetHeight(), reference->GetLineCount() * 16 + 4);
    EXPECT_EQ(block->GetLineCount(), reference->GetLineCount());

    // Fixed: the box whatever the text.
    auto fixed = TextSprite::Create(0, 80, 10, nullptr, kLongText);
    fixed->Render();
    EXPECT_EQ(fixed->GetTexture()->GetWidth(), 84);
    EXPECT_EQ(fixed->GetTexture()->GetHeight(), 14);
    EXPECT_EQ(fixed->GetSizeMode(), SizeMode::Fixed);
}

TEST_F(TextSpriteTest, BorderAndBackgroundFrameTheText)
{
    const uint32_t red = 0xFFFF0000u;
    const uint32_t white = 0xFFFFFFFFu;
    struct Case
    {
        bool border, background;
        uint32_t edge, inside;
    };
    const Case cases[] = {
        {true, false, red, 0},       // a one-pixel frame around clear room
        {true, true, red, white},    // the frame around the background
        {false, true, white, white}, // background only: the edge stays clear
        {false, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto sprite = TextSprite::Create(0, 10, 6, nullptr, "");
        sprite->SetBorder(c.border, TColor(1, 0, 0, 1));
        sprite->SetBackground(c.background, TColor(1, 1, 1, 1));
        sprite->Render();
        ASSERT_NE(sprite->GetTexture(), nullptr);
        TTexture& texture = *sprite->GetTexture();
        ASSERT_EQ(texture.GetWidth(), 14);
        ASSERT_EQ(texture.GetHeight(), 10);
        const std::vector<uint32_t> pixels = ReadPixels(texture);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 14; ++x) {
                const bool edge = x == 0 || y == 0 || x == 13 || y == 9;
                const uint32_t expected =
                    edge ? (c.border ? c.edge : 0u) : (c.background ? c.inside : 0u);
                ASSERT_EQ(pixels[size_t(y) * 14 + x], expected)
                    << "at " << x << "," << y << " border " << c.border << " background "
                    << c.background;
            }
    }
}

TEST_F(TextSpriteTest, GlyphsLandInsideTheMarginAtTheTopLeftCorner)
{
    auto sprite = TextSprite::Create(0, 60, 20, nullptr, "MW");
    sprite->SetColor(0, 0, 1, 1);
    sprite->Render();
    ASSERT_NE(sprite->GetTexture(), nullptr);
    TTexture& texture = *sprite->GetTexture();
    const std::vector<uint32_t> pixels = ReadPixels(texture);
    int inked = 0;
    for (int y = 0; y < texture.GetHeight(); ++y)
        for (int x = 0; x < texture.GetWidth(); ++x) {
            const uint32_t pixel = pixels[size_t(y) * texture.GetWidth() + x];
            if (pixel >> 24 == 0)
                continue;
            ++inked;
            ASSERT_TRUE(x >= 2 && y >= 2 && x < texture.GetWidth() - 2 &&
                        y < texture.GetHeight() - 2)
                << "ink in the margin at " << x << "," << y;
            ASSERT_EQ(pixel & 0x00FFFFFFu, 0x0000FFu) << "copied in the text's colour";
        }
    EXPECT_GT(inked, 20);
    EXPECT_TRUE(sprite->GetFlags() & DrawState::kUseOrigin);
    EXPECT_EQ(sprite->GetDrawState().origin.x, 0.0f);
}

TEST_F(TextSpriteTest, GlyphsOverABackgroundKeepTheirFullColour)
{
    auto sprite = TextSprite::Create(0, 80, 30, nullptr, "MW");
    sprite->SetFontSize(24);
    sprite->SetColor(0, 0, 1, 1);
    sprite->SetBackground(true, TColor(1, 1, 1, 1));
    sprite->Render();
    ASSERT_NE(sprite->GetTexture(), nullptr);
    TTexture& texture = *sprite->GetTexture();
    const int width = texture.GetWidth();
    const std::vector<uint32_t> pixels = ReadPixels(texture);
    int solid = 0;
    for (int y = 1; y < texture.GetHeight() - 1; ++y)
        for (int x = 1; x < width - 1; ++x) {
            const uint32_t pixel = pixels[size_t(y) * width + x];
            ASSERT_EQ(pixel >> 24, 255u) << "opaque inside, at " << x << "," << y;
            ASSERT_EQ(pixel & 0xFFu, 0xFFu) << "white mixed with blue only";
            solid += pixel == 0xFF0000FFu ? 1 : 0;
        }
    EXPECT_GT(solid, 10) << "fully covered pixels show the text's own colour";
    EXPECT_EQ(pixels[0], 0u) << "without a border the outer edge stays clear";
}

TEST_F(TextSpriteTest, BoldTextCarriesMoreInkThanPlainText)
{
    // The sprite copies its glyphs into its texture: a bold run keeps its stroke there.
    const auto ink = [](const char* text) {
        auto sprite = TextSprite::Create(0, 120, 30, nullptr, text);
        sprite->SetFontSize(18);
        sprite->Render();
        int sum = 0;
        if (sprite->GetTexture() != nullptr)
            for (const uint32_t pixel : ReadPixels(*sprite->GetTexture()))
                sum += static_cast<int>(pixel >> 24);
        return sum;
    };
    const int plain = ink("guest");
    EXPECT_GT(plain, 0);
    EXPECT_GT(ink("<b>guest</b>"), plain + plain / 10);
}

TEST_F(TextSpriteTest, ItRendersOnlyWhenDirtyAndVisible)
{
    auto sprite = TextSprite::Create(0, 40, 14, nullptr, "One");
    sprite->SetVisible(false);
    sprite->Draw(DrawState());
    EXPECT_TRUE(sprite->IsDirty()) << "a hidden sprite does not render";
    EXPECT_EQ(sprite->GetTexture(), nullptr);

    sprite->SetVisible(true);
    sprite->Draw(DrawState());
    const auto first = sprite->GetTexture();
    ASSERT_NE(first, nullptr);
    sprite->Draw(DrawState());
    EXPECT_EQ(sprite->GetTexture(), first) << "clean: drawn as it is";

    sprite->SetText("Two");
    EXPECT_EQ(sprite->GetText(), TString("Two"));
    sprite->Draw(DrawState());
    EXPECT_NE(sprite->GetTexture(), first);
}

TEST_F(TextSpriteTest, ARestoreMakesItRenderAgainAndItsTaskLeavesWithIt)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    auto sprite = TextSprite::Create(0, 40, 14, nullptr, "Spa");
    sprite->Render();
    const auto before = sprite->GetTexture();
    ASSERT_FALSE(sprite->IsDirty());
    engine.Platform().SetDisplay(80, 60, false); // the display restores its surfaces
    EXPECT_TRUE(sprite->IsDirty());
    sprite->Draw(DrawState());
    EXPECT_FALSE(sprite->IsDirty());
    EXPECT_NE(sprite->GetTexture(), before);

    // Many short-lived sprites (floating texts): each one's task goes with it, so a
    // restore reaches none of them.
    for (int i = 0; i < 50; ++i)
        TextSprite::Create(0, 40, 14, nullptr, "$5.00")->Render();
    sprite.reset();
    engine.Platform().SetDisplay(100, 80, false);
    engine.Step(16);
}

TEST_F(TextSpriteTest, SpriteCastFindsOnlyTextSprites)
{
    EXPECT_EQ(SpriteCast<TextSprite>(std::shared_ptr<TSprite>()), nullptr);
    EXPECT_EQ(SpriteCast<TextSprite>(TSprite::Create(0)), nullptr);

    const std::shared_ptr<TSprite> held = TextSprite::Create(3, 10, 10, nullptr, "x");
    const std::shared_ptr<TextSprite> text = SpriteCast<TextSprite>(held);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text.get(), held.get());
    EXPECT_EQ(held.use_count(), 2) << "shares ownership with the other holders";
    EXPECT_STREQ(held->GetClassName(), "TextSprite");
    EXPECT_TRUE(held->IsKindOf(TSprite::ClassId()));
}

} // namespace
