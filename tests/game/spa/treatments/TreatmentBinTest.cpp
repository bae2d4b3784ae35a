/*
 * Tests the level's treatment bin as a script creates it. The creator makes nothing when the
 * script has no texture name. Otherwise it registers the bin with the level, adds it to the main
 * layer and starts the idle animation. Glow and StopGlowing switch between the animation's two
 * frames, and a bin whose animation file is absent has no sprite but still accepts both calls.
 */
#include "game/spa/treatments/TreatmentBin.h"

#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/ambient/FurnishingScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

namespace YOLT::Velmora {
namespace {

using TreatmentBinTest = EngineStateTest;

// Each animation names one frame counting from 1, while GetCurrentFrame counts from 0, so Idle is
// expected as 0 and Glowing as 1.
constexpr const char* kBinScript = "function Idle() frames{1} end function Glowing() frames{2} end";

// Starts scene with the bin's animation "shelf/bin.xml" (frame 0 Idle, frame 1 Glowing)
// in the level's asset map.
bool StartWithBin(FurnishingScene& scene)
{
    // The content has to exist before Start loads it. The asset is added only after a successful
    // Start, so a failed start returns false and leaves the asset map untouched.
    scene.AddContent("shelf/bin.png", FurnishingScene::PicturePng(60, 40));
    scene.AddContent("shelf/bin.xml",
                     FurnishingScene::AnimationXml("bin.png", 2, 30, 40, kBinScript));
    if (!scene.Start())
        return false;
    scene.AddAsset("shelf/bin.xml");
    return true;
}

int CurrentFrame(const TreatmentBin& bin)
{
    std::shared_ptr<TAnimatedSprite> sprite = SpriteCast<TAnimatedSprite>(bin.GetSprite());
    // -2 stands for a missing or non-animated sprite, so a check expecting frame 0 or 1 fails
    // rather than dereferencing null.
    return sprite != nullptr ? sprite->GetCurrentFrame() : -2;
}

TEST_F(TreatmentBinTest, TheCreatorGivesTheLevelItsBinPlayingIdle)
{
    FurnishingScene scene;
    ASSERT_TRUE(StartWithBin(scene));
    const size_t before = scene.GetMainLayerCount();
    // Neither a script without textureName nor one with an empty name may build a bin or grow the
    // main layer.
    scene.RunScript("TreatmentBin{x = 10, y = 20}");
    scene.RunScript("TreatmentBin{textureName = ''}");
    EXPECT_EQ(scene.Level().GetTreatmentBin(), nullptr) << "no name, no bin";
    EXPECT_EQ(scene.GetMainLayerCount(), before);

    scene.RunScript(
        "TreatmentBin{textureName = 'shelf/bin.xml', EntityName = 'bin', x = 300, y = 400}");
    TreatmentBin* bin = scene.Level().GetTreatmentBin();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(scene.FindEntity("bin"), bin);
    EXPECT_TRUE(bin->IsKindOf(&Decoration::TypeId));
    EXPECT_EQ(CurrentFrame(*bin), 0);
    // The anchor (15, 40) is half the frame width of 30 and the full frame height of 40.
    EXPECT_EQ(bin->GetAnchor(), TVec2(15.0f, 40.0f));
    EXPECT_EQ(bin->GetPosition().x, 300.0f);
}

TEST_F(TreatmentBinTest, GlowAndStopGlowingSwitchTheAnimation)
{
    FurnishingScene scene;
    ASSERT_TRUE(StartWithBin(scene));
    scene.RunScript("TreatmentBin{textureName = 'shelf/bin.xml'}");
    TreatmentBin* bin = scene.Level().GetTreatmentBin();
    ASSERT_NE(bin, nullptr);
    bin->Glow();
    EXPECT_TRUE(bin->IsGlowing());
    EXPECT_EQ(CurrentFrame(*bin), 1);
    bin->StopGlowing();
    EXPECT_FALSE(bin->IsGlowing());
    EXPECT_EQ(CurrentFrame(*bin), 0);
}

TEST_F(TreatmentBinTest, ABinWhosePictureIsMissingGlowsWithoutOne)
{
    FurnishingScene scene;
    ASSERT_TRUE(scene.Start());
    scene.RunScript("TreatmentBin{textureName = 'shelf/none.xml'}");
    TreatmentBin* bin = scene.Level().GetTreatmentBin();
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->GetSprite(), nullptr);
    bin->Glow();
    bin->StopGlowing();
    EXPECT_FALSE(bin->IsGlowing());
}

} // namespace
} // namespace YOLT::Velmora
