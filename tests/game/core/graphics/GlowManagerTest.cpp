// The glow cache on the in-process engine: glows shared per picture file, kept apart per
// texture made by code, and forgotten after the display restored its surfaces.

#include "game/core/graphics/GlowManager.h"

#include "engine/foundation/app/TPlatform.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using YOLT::Core::Texture::GlowManager;

using GlowManagerTest = EngineStateTest;

const TColor kGlowRed(1, 0, 0, 1);
const TColor kGlowBlue(0, 0, 1, 1);

// The colour bytes of a glow (the same in every pixel).
uint32_t GlowColour(TTexture& glow)
{
    return PixelAt(glow, 0, 0) & 0x00FFFFFFu;
}

TEST_F(GlowManagerTest, APictureFileKeepsTheGlowOfItsFirstRequest)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(MakeFilledTexture(8, 8, 0xFF00FF00u)->Save("user:glowsource.png", 1.0f));
    const auto source = TTexture::Get("user:glowsource.png");
    ASSERT_NE(source, nullptr);

    GlowManager glows;
    const auto first = glows.GetGlow(source, 4, kGlowRed, 1.0f, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 16);
    const auto again = glows.GetGlow(source, 2, kGlowBlue, 5.0f, 2);
    EXPECT_EQ(again, first) << "the first request decides";
    EXPECT_EQ(GlowColour(*again), 0xFF0000u);
    // Another texture of the same file shares it too.
    const auto alphaCopy = TTexture::Get("user:glowsource.png", TTexture::kGetAlpha);
    EXPECT_EQ(glows.GetGlow(alphaCopy, 2, kGlowBlue, 1.0f, 1), first);
    EXPECT_EQ(glows.GetGlow(nullptr, 2, kGlowBlue, 1.0f, 1), nullptr);
    EXPECT_EQ(glows.GetCachedCount(), 1u);
}

TEST_F(GlowManagerTest, TexturesMadeByCodeNeverShareAGlow)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    GlowManager glows;
    const auto square = MakeFilledTexture(8, 8, 0xFF000000u);
    const auto clear = MakeFilledTexture(8, 8, 0x00000000u);
    ASSERT_EQ(square->GetSourceKey(), clear->GetSourceKey()) << "neither has a file";

    const auto squareGlow = glows.GetGlow(square, 2, kGlowRed, 1.0f, 1);
    const auto clearGlow = glows.GetGlow(clear, 2, kGlowBlue, 1.0f, 1);
    ASSERT_NE(squareGlow, nullptr);
    ASSERT_NE(clearGlow, nullptr);
    EXPECT_NE(clearGlow, squareGlow);
    EXPECT_EQ(GlowColour(*clearGlow), 0x0000FFu);
    EXPECT_EQ(PixelAt(*clearGlow, 6, 6) >> 24, 0u) << "a clear picture has no glow";
    EXPECT_EQ(PixelAt(*squareGlow, 6, 6) >> 24, 255u);
    EXPECT_EQ(glows.GetGlow(square, 9, kGlowBlue, 1.0f, 1), squareGlow) << "cached by identity";

    // A dead texture's glow is let go when the next texture needs a glow.
    std::weak_ptr<TTexture> deadGlow;
    {
        const auto gone = MakeFilledTexture(4, 4, 0xFF000000u);
        deadGlow = glows.GetGlow(gone, 1, kGlowRed, 1.0f, 1);
    }
    EXPECT_FALSE(deadGlow.expired());
    const auto next = MakeFilledTexture(4, 4, 0xFF000000u);
    glows.GetGlow(next, 1, kGlowRed, 1.0f, 1);
    EXPECT_TRUE(deadGlow.expired());
    EXPECT_EQ(glows.GetCachedCount(), 3u);
}

TEST_F(GlowManagerTest, ARestoreEmptiesTheCacheUntilTheManagerIsGone)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    const auto source = MakeFilledTexture(8, 8, 0xFF000000u);
    auto glows = std::make_unique<GlowManager>();
    const auto before = glows->GetGlow(source, 2, kGlowRed, 1.0f, 1);
    engine.Platform().SetDisplay(80, 60, false); // the display restores its surfaces
    EXPECT_EQ(glows->GetCachedCount(), 0u);
    const auto after = glows->GetGlow(source, 2, kGlowBlue, 1.0f, 1);
    EXPECT_NE(after, before);
    EXPECT_EQ(GlowColour(*after), 0x0000FFu) << "built anew with the new request";

    glows.reset();
    engine.Platform().SetDisplay(100, 80, false); // no task of the manager is left to run
    engine.Step(16);
}

} // namespace
