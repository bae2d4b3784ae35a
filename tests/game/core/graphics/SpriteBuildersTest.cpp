// Sprites built with their animators from script files, numbered pictures and floating
// texts, on the tests' in-process engine over a content of the test's own (a button
// picture and the number font from the widget tests' content).

#include "game/core/graphics/SpriteBuilders.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/graphics/TextSprite.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using YOLT::Core::CreateNumberedSprite;
using YOLT::Core::CreateSpriteAnimator;
using YOLT::Core::LoadTextSpriteFont;
using YOLT::Core::TextSprite;
using YOLT::Core::Tweening::AnimatedTSprite;
using YOLT::Core::Tweening::Animator;

constexpr const char* kPicture = "common/gui/button_up.png";
constexpr const char* kAnimations = "scripts/anims/floating.lua";
// The pixel value Count looks for: the picture holds none of it, and the number drawn on the copy
// is expected to leave more than ten.
constexpr uint32_t kMagenta = 0xffff00ff;

class SpriteBuildersOnEngine : public EngineStateTest
{
protected:
    void SetUp() override
    {
        // The button picture and the number font come from the widget tests' content and are
        // copied under the engine's folder before it starts.
        for (const char* name : {kPicture, YOLT::Core::kNumberFont}) {
            const std::filesystem::path target = mEngine.Folder() / "assets" / name;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(
                std::filesystem::path(VELMORA_WIDGET_CONTENT "/assets") / name, target);
        }
        // rise has keyframes at 0 and 4, a five-frame track that moves x by 40. The floating-text
        // test expects money to render at size 22, from moneyFont's 22.7. It expects score, which
        // has no font table here, to render at 16.
        mEngine.WriteContent(kAnimations,
                             "rise = { repeatCount = 3, keyframes = { { x = 0 },"
                             " { index = 4, x = 40 } } }\n"
                             "money = { keyframes = { { y = 0 }, { index = 9, y = -30 } } }\n"
                             "moneyFont = { font = 'fonts/arial.mvec', size = 22.7,"
                             " color = { R = 0.5, B = 0.25 } }\n"
                             "score = { keyframes = { { y = 0 } } }\n");
        ASSERT_TRUE(mEngine.Start());
    }

    // Pixels of texture that are exactly pixel; their bounds' centre in (x, y).
    static int Count(TTexture& texture, uint32_t pixel, float& x, float& y)
    {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        // Returning -1 tells a failed lock apart from a picture with no matching pixel.
        if (!texture.Lock(pixels, pitch))
            return -1;
        int count = 0;
        int left = texture.GetWidth(), right = -1, top = texture.GetHeight(), bottom = -1;
        for (int row = 0; row < texture.GetHeight(); ++row)
            for (int column = 0; column < texture.GetWidth(); ++column)
                if (pixels[static_cast<size_t>(row) * pitch + column] == pixel) {
                    ++count;
                    left = std::min(left, column);
                    right = std::max(right, column);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
        texture.Unlock();
        // With no match the bounds stay inverted and the centre comes out as (width − 1) / 2; only
        // the count means anything then.
        x = static_cast<float>(left + right) / 2.0f;
        y = static_cast<float>(top + bottom) / 2.0f;
        return count;
    }

    TEngineFixture mEngine;
};

TEST_F(SpriteBuildersOnEngine, ASpriteAnimatorPlaysTheFilesTableOnAHiddenPlacedSprite)
{
    std::shared_ptr<TSprite> sprite;
    std::unique_ptr<AnimatedTSprite> animated;
    std::unique_ptr<Animator> animator;
    const std::shared_ptr<TTexture> texture = TTexture::Create(8, 8, true);
    // The sprite is placed at (100, 50), and the track's x offsets add to that spot. Frame 4, with
    // x = 40, puts the sprite at 140 and leaves y at 50.
    CreateSpriteAnimator(sprite, animated, animator, kAnimations, "rise", texture, 100, 50);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_EQ(animated->GetSprite(), sprite);
    EXPECT_EQ(animator->GetTarget(), animated.get());
    EXPECT_EQ(animator->GetRepeatCount(), 3);
    EXPECT_EQ(animator->GetTrack().GetDuration(), 5);
    animator->GotoFrame(4);
    EXPECT_FLOAT_EQ(sprite->GetPosition().x, 140.0f) << "the track moves the sprite";
    EXPECT_FLOAT_EQ(sprite->GetPosition().y, 50.0f);
}

TEST_F(SpriteBuildersOnEngine, WithoutTheFileOrTheTableTheAnimatorIsADefaultOne)
{
    for (const char* table : {"rise", "nothing"}) {
        // First pass: a file that does not exist, with a table name the real file holds. Second
        // pass: the real file, without the table.
        const char* file = std::string(table) == "rise" ? "scripts/anims/missing.lua" : kAnimations;
        std::shared_ptr<TSprite> sprite;
        std::unique_ptr<AnimatedTSprite> animated;
        std::unique_ptr<Animator> animator;
        CreateSpriteAnimator(sprite, animated, animator, file, table, nullptr, 10, 20);
        ASSERT_NE(animator, nullptr) << file;
        // The default track is one frame long, yet the animator still targets the animated sprite,
        // which sits at the requested x.
        EXPECT_EQ(animator->GetTrack().GetDuration(), 1) << file;
        EXPECT_EQ(animator->GetTarget(), animated.get());
        EXPECT_FLOAT_EQ(sprite->GetPosition().x, 10.0f);
    }
    EXPECT_NE(mEngine.Log().find("holds no table nothing"), std::string::npos) << mEngine.Log();
}

TEST_F(SpriteBuildersOnEngine, ANumberIsWrittenAcrossACopyOfThePicture)
{
    const std::shared_ptr<TTexture> picture = TTexture::Get(kPicture);
    ASSERT_NE(picture, nullptr);
    // The number is drawn on a same-sized copy of the picture, so the picture itself keeps no
    // kMagenta pixel.
    const std::shared_ptr<TSprite> sprite = CreateNumberedSprite(kPicture, 7, 1, 0, 1, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetLayer(), 1);
    const std::shared_ptr<TTexture> numbered = sprite->GetTexture();
    ASSERT_NE(numbered, nullptr);
    ASSERT_NE(numbered, picture) << "a copy";
    EXPECT_EQ(numbered->GetWidth(), picture->GetWidth());
    EXPECT_EQ(numbered->GetHeight(), picture->GetHeight());
    float x = 0, y = 0;
    EXPECT_EQ(Count(*picture, kMagenta, x, y), 0) << "the picture itself is left as it was";
    EXPECT_GT(Count(*numbered, kMagenta, x, y), 10);
    // The bounds of the kMagenta pixels must centre within width/8 of the middle across and within
    // height/4 down.
    EXPECT_NEAR(x, picture->GetWidth() / 2.0f, picture->GetWidth() / 8.0f) << "centred across";
    EXPECT_NEAR(y, picture->GetHeight() / 2.0f, picture->GetHeight() / 4.0f) << "and down";

    // A missing picture gives no sprite and a log line naming the file.
    EXPECT_EQ(CreateNumberedSprite("common/gui/missing.png", 1, 1, 1, 1, 1), nullptr);
    EXPECT_NE(mEngine.Log().find("numbered sprite: no picture common/gui/missing.png"),
              std::string::npos);
}

TEST_F(SpriteBuildersOnEngine, AFloatingTextTakesItsFontAndAnimatorFromTheFile)
{
    struct TCase
    {
        const char* table;
        int fontSize;
    };
    // money takes size 22 from moneyFont's 22.7; score, with no font table, falls back to 16.
    for (const TCase& test : {TCase{"money", 22}, TCase{"score", 16}}) {
        std::shared_ptr<TextSprite> text;
        std::unique_ptr<AnimatedTSprite> animated;
        std::unique_ptr<Animator> animator;
        LoadTextSpriteFont(text, animated, animator, kAnimations, test.table, 320);
        ASSERT_NE(text, nullptr) << test.table;
        ASSERT_NE(animator, nullptr);
        // Every floating text starts hidden and reading 0.00, in Fit mode, at the given x of 320.
        EXPECT_EQ(text->GetText(), TString("0.00"));
        EXPECT_FALSE(text->IsVisible());
        EXPECT_EQ(text->GetSizeMode(), TextSprite::SizeMode::Fit);
        EXPECT_FLOAT_EQ(text->GetPosition().x, 320.0f);
        EXPECT_EQ(animated->GetSprite(), text);
        EXPECT_EQ(animator->GetTarget(), animated.get());
        // The size shows in the rendered height: a line of fontSize with the margins.
        text->SetVisible(true);
        text->Render();
        // Rendering fixes the height as one line of the font size plus a margin above and below:
        // 22 + 2·kMargin for money.
        EXPECT_EQ(text->GetHeight(), test.fontSize + 2 * TextSprite::kMargin) << test.table;
    }
}

TEST_F(SpriteBuildersOnEngine, AFloatingTextWithoutFileOrTableLeavesItsPartsAlone)
{
    // A missing file and a missing table both make the call give up.
    for (const auto& [file, table] :
         {std::pair{"scripts/anims/missing.lua", "money"}, std::pair{kAnimations, "nothing"}}) {
        std::shared_ptr<TextSprite> text;
        std::unique_ptr<AnimatedTSprite> animated;
        // A pre-made animator shows that a failed call replaces nothing: the same pointer comes
        // back, and text and animated stay null.
        auto animator = std::make_unique<Animator>(nullptr, nullptr);
        Animator* kept = animator.get();
        LoadTextSpriteFont(text, animated, animator, file, table, 0);
        EXPECT_EQ(text, nullptr) << file << " " << table;
        EXPECT_EQ(animated, nullptr);
        EXPECT_EQ(animator.get(), kept);
    }
}

} // namespace
