// The numbered marker over the overlay picture and the number font of the widget tests'
// content.

#include "game/spa/decorations/Marker.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace YOLT::Velmora {
namespace {

// Copied into the engine's assets in SetUp, together with the number font.
constexpr const char* kOverlay = "common/gui/button_up.png";
const TColor kRed{1.0f, 0.0f, 0.0f, 1.0f};

class MarkerTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        // Both files go under the fixture engine's assets folder before Start, so they can be
        // loaded once the engine runs.
        for (const char* name : {kOverlay, Core::kNumberFont}) {
            const std::filesystem::path target = mEngine.Folder() / "assets" / name;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(
                std::filesystem::path(VELMORA_WIDGET_CONTENT "/assets") / name, target);
        }
        ASSERT_TRUE(mEngine.Start());
    }

    // Returns an empty vector when the sprite has no texture, so comparisons still run instead of
    // dereferencing null.
    static std::vector<uint32_t> Pixels(const Marker& marker)
    {
        const std::shared_ptr<TTexture> texture = marker.GetSprite()->GetTexture();
        return texture != nullptr ? ReadPixels(*texture) : std::vector<uint32_t>();
    }

    TEngineFixture mEngine;
};

TEST_F(MarkerTest, TheNumberIsWrittenOverThePictureInTheMarkersColour)
{
    Marker marker(3, kOverlay, kRed);
    ASSERT_NE(marker.GetSprite()->GetTexture(), nullptr);
    // The marker draws onto its own texture, not the shared overlay texture returned by
    // TTexture::Get.
    EXPECT_NE(marker.GetSprite()->GetTexture(), TTexture::Get(kOverlay));
    // The expected pixels come from CreateNumberedSprite with the same overlay and number 3.
    EXPECT_EQ(Pixels(marker),
              ReadPixels(*Core::CreateNumberedSprite(kOverlay, 3, 1, 0, 0, 1)->GetTexture()));
}

TEST_F(MarkerTest, ANewNumberIsDrawnOnTheSameSprite)
{
    Marker marker(1, kOverlay, kRed);
    const std::shared_ptr<TSprite> sprite = marker.GetSprite();
    const std::vector<uint32_t> one = Pixels(marker);
    // SetNumber redraws on the existing sprite instead of making a new one.
    marker.SetNumber(2);
    EXPECT_EQ(marker.GetNumber(), 2);
    EXPECT_EQ(marker.GetSprite(), sprite);
    EXPECT_NE(Pixels(marker), one);
    EXPECT_EQ(Pixels(marker),
              ReadPixels(*Core::CreateNumberedSprite(kOverlay, 2, 1, 0, 0, 1)->GetTexture()));
    marker.SetNumber(1);
    // Going back to 1 gives the same pixels as the first drawing.
    EXPECT_EQ(Pixels(marker), one);
}

TEST_F(MarkerTest, ARestoreRebuildsThePictureWhileTheMarkerLives)
{
    auto marker = std::make_unique<Marker>(4, kOverlay, kRed);
    const std::shared_ptr<TTexture> before = marker->GetSprite()->GetTexture();
    // Changing the display makes the marker's texture be built again: a different object with
    // identical pixels.
    mEngine.Platform().SetDisplay(80, 60, false); // the display restores its surfaces
    EXPECT_NE(marker->GetSprite()->GetTexture(), before) << "built anew";
    EXPECT_EQ(ReadPixels(*marker->GetSprite()->GetTexture()), ReadPixels(*before));
    marker.reset();
    // A second display change happens after the marker is destroyed.
    mEngine.Platform().SetDisplay(100, 80, false); // no task of the marker's is left
}

TEST_F(MarkerTest, WithoutThePictureTheSpriteShowsNothing)
{
    // With no picture the sprite still exists, but it has no texture.
    Marker marker(5, "common/gui/missing.png", kRed);
    ASSERT_NE(marker.GetSprite(), nullptr);
    EXPECT_EQ(marker.GetSprite()->GetTexture(), nullptr);
}

} // namespace
} // namespace YOLT::Velmora
