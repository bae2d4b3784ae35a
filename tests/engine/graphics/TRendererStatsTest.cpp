// The statistics overlay (Alt+F1): its text and where it is drawn.
#include "engine/foundation/core/Settings.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/text/TLayoutOverlayText.h"
#include "tests/support/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using TRendererStatsTest = EngineStateTest;

// The kilobytes the text shows after label ("Mem: ", "TexMem: ").
uint64_t Kilobytes(const std::string& text, const std::string& label)
{
    // The label is searched for anywhere in the text. If it is missing, UINT64_MAX is returned, so
    // the caller can tell an absent label from a parsed zero. strtoull then reads the decimal
    // digits right after the label and stops at "kb"; for example, "Mem: 2048kb" with label "Mem:
    // " gives 2048.
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return UINT64_MAX;
    return std::strtoull(text.c_str() + at + label.size(), nullptr, 10);
}

TEST_F(TRendererStatsTest, TheTextShowsTheSpritesTheProcessMemoryAndTheTextures)
{
    TTestDisplay display(8, 8);
    // No frame has been drawn on this fresh display, which is why the text expected below starts
    // with 0 frames per second.
    const std::string plain = display.renderer->FormatStats().CStr();
    // rfind with a start position of 0 can only match at the very beginning, so this checks that
    // the text starts with the prefix rather than merely containing it.
    EXPECT_EQ(plain.rfind(
                  "Tarnwick Version 4.0.14.1<br>0.000000 FPS<tab pos='150'>Sprites: 0<br>Mem: ", 0),
              0u)
        << plain;
    EXPECT_NE(plain.find("kb<tab pos='150'>TexMem: "), std::string::npos) << plain;
    // The resident set of a running process is never empty.
    EXPECT_GT(Kilobytes(plain, "Mem: "), 0u) << plain;
    // This check proves that the label was found; the greater-than check above would also pass on
    // the UINT64_MAX sentinel.
    EXPECT_NE(Kilobytes(plain, "Mem: "), UINT64_MAX) << plain;

    // Texture memory is what the cached textures' surfaces hold, and goes with them.
    const uint64_t before = TTexture::GetCachedSurfaceBytes();
    // TexMem is the cached surface bytes divided by 1024 with the remainder dropped, so 5000 bytes
    // would show as 4.
    EXPECT_EQ(Kilobytes(plain, "TexMem: "), before / 1024) << plain;
    std::shared_ptr<TTexture> large = TTexture::Create(256, 128, true);
    std::shared_ptr<TTexture> small = TTexture::Create(64, 64, false);
    ASSERT_TRUE(large && small);
    uint64_t added = 0;
    for (const auto& texture : {large, small}) {
        int width = 0;
        int height = 0;
        texture->GetSurfaceSize(width, height);
        // A surface may be larger than the requested texture, so memory is counted from the
        // surface size at 4 bytes per texel; the 256 x 128 texture adds at least 131072 bytes.
        EXPECT_GE(width * height, texture->GetWidth() * texture->GetHeight());
        added += uint64_t(width) * uint64_t(height) * 4;
    }
    EXPECT_EQ(TTexture::GetCachedSurfaceBytes(), before + added);
    const std::string withTextures = display.renderer->FormatStats().CStr();
    EXPECT_EQ(Kilobytes(withTextures, "TexMem: "), (before + added) / 1024) << withTextures;
    large.reset();
    small.reset();
    // Once both textures are released, the count returns to its earlier value, so a surface is
    // counted only while its texture lives.
    EXPECT_EQ(TTexture::GetCachedSurfaceBytes(), before);

    // The sprite count in the text comes from the "current_sprite_count" config value at the time
    // the text is formatted.
    SetConfig("current_sprite_count", "42");
    const std::string counted = display.renderer->FormatStats().CStr();
    EXPECT_NE(counted.find("Sprites: 42<br>"), std::string::npos);
}

// A frame of display with the overlay as it stands, drawn over white.
void DrawFrame(TTestDisplay& display)
{
    // White fills the whole 320 x 120 display, so any pixel that is not white afterwards was drawn
    // by the overlay.
    display.BackBuffer().Fill(TRect(0, 0, 320, 120), 0xFFFFFFFFu);
    // The frame draws nothing else, so whatever appears is the overlay alone.
    ASSERT_TRUE(display.renderer->BeginDraw(false));
    display.renderer->EndDraw(false);
}

TEST_F(TRendererStatsTest, TheOverlayIsDrawnInTheCornerWhileItIsOn)
{
    // The factory supplies the text object the overlay draws with; without one, the last test here
    // shows only the box.
    TRenderer::SetOverlayTextFactory([] { return std::make_unique<TLayoutOverlayText>(); });
    TTestDisplay display(320, 120);
    TRenderer& renderer = *display.renderer;
    const auto frame = [&] { DrawFrame(display); };
    EXPECT_FALSE(renderer.IsStatsOn());
    renderer.ToggleStats();
    EXPECT_TRUE(renderer.IsStatsOn());
    frame();
    // The box is cleared to 0; red text is drawn over it, and nothing outside it.
    int red = 0;
    // In the 300 x 60 box, blue and green must be 0 everywhere, because the box is cleared and the
    // text adds only red. More than 300 red pixels shows that text was really drawn.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) {
            const uint32_t pixel = display.BackBuffer().At(x, y);
            EXPECT_EQ(pixel & 0x0000FFFFu, 0u) << x << "," << y;
            red += (pixel & 0x00FF0000u) != 0;
        }
    EXPECT_GT(red, 300);
    // (310, 10), to the right of the box, and (10, 70), below it, stay white.
    EXPECT_EQ(display.BackBuffer().At(310, 10), 0xFFFFFFFFu);
    EXPECT_EQ(display.BackBuffer().At(10, 70), 0xFFFFFFFFu);

    renderer.ToggleStats();
    EXPECT_FALSE(renderer.IsStatsOn());
    frame();
    // After toggling the overlay off, a new frame leaves the former box area white.
    EXPECT_EQ(display.BackBuffer().At(10, 10), 0xFFFFFFFFu);
}

TEST_F(TRendererStatsTest, WithoutOverlayTextTheOverlayIsItsBoxAlone)
{
    TTestDisplay display(320, 120);
    display.renderer->ToggleStats();
    EXPECT_TRUE(display.renderer->IsStatsOn());
    DrawFrame(display);
    // Without overlay text, every pixel of the box has zero colour; the mask ignores alpha.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x)
            EXPECT_EQ(display.BackBuffer().At(x, y) & 0x00FFFFFFu, 0u) << x << "," << y;
    EXPECT_EQ(display.BackBuffer().At(310, 10), 0xFFFFFFFFu);
}

} // namespace
