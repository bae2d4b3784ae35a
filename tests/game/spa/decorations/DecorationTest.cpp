/*
 * Checks what the Decoration script creator builds, which names count as animations, and what
 * happens to decoration particles. Each creator test starts a FurnishingScene, adds picture
 * content, and calls AddAsset only after Start. The table-driven test then runs one Lua
 * Decoration{} call per row under a fresh entity name. It compares the main layer's entity count,
 * the entity's kind, its sprite type and its bounds with the row. The particle test counts against
 * the level's own decoration particles and afterwards ends the activity and keeps updating.
 */
#include "game/spa/decorations/Decoration.h"

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/particles/TLuaParticleSystem.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/ambient/FurnishingScene.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>

namespace YOLT::Velmora {
namespace {

using DecorationTest = EngineStateTest;

// Which sprite a row expects: none, a plain TSprite, or a TAnimatedSprite.
enum class Picture
{
    None,
    Still,
    Animated,
};

// One creator row. Width and height are the expected picture size used for the bounds check, and
// are zero where no sprite is expected.
struct CreatorCase
{
    const char* what;
    const char* properties; // the table given to Decoration{}, without the name
    bool created;
    Picture picture;
    int width;
    int height;
};

// Still rows need their .png added as an asset. The missing picture has no content at all, so it
// gets an entity but no sprite.
const CreatorCase kCreatorCases[] = {
    {"no texture name creates nothing", "x = 100, y = 200", false, Picture::None, 0, 0},
    {"an empty texture name creates nothing", "textureName = '', x = 100, y = 200", false,
     Picture::None, 0, 0},
    {"a picture of the asset map stands still", "textureName = 'decor/lamp.png', x = 100, y = 200",
     true, Picture::Still, 40, 30},
    {"a name with .xml is an animation", "textureName = 'decor/plant.xml', x = 100, y = 200", true,
     Picture::Animated, 20, 50},
    {"a name starting with .xml is a still picture",
     "textureName = '.xml_lamp.png', x = 100, y = 200", true, Picture::Still, 40, 30},
    {"a missing picture still places the decoration",
     "textureName = 'decor/missing.png', x = 100, y = 200", true, Picture::None, 0, 0},
};

TEST_F(DecorationTest, TheScriptCreatorPlacesStillAnimatedOrBlankPictures)
{
    FurnishingScene scene;
    // These content sizes are the rows' width and height: 40 x 30 for the lamp, and 20 x 50 as
    // passed to AnimationXml for the plant.
    scene.AddContent("decor/lamp.png", FurnishingScene::PicturePng(40, 30));
    scene.AddContent(".xml_lamp.png", FurnishingScene::PicturePng(40, 30));
    scene.AddContent("decor/plant.png", FurnishingScene::PicturePng(40, 50));
    scene.AddContent("decor/plant.xml", FurnishingScene::AnimationXml("plant.png", 2, 20, 50, ""));
    ASSERT_TRUE(scene.Start());
    // Only the names of the still rows are added as assets, and only once the scene has started.
    scene.AddAsset("decor/lamp.png");
    scene.AddAsset(".xml_lamp.png");

    int index = 0;
    for (const CreatorCase& row : kCreatorCases) {
        SCOPED_TRACE(row.what);
        // Names run decoration0, decoration1, and so on, so FindEntity never finds an earlier
        // row's entity.
        const std::string name = "decoration" + std::to_string(index++);
        // Counting before and after shows exactly one new main-layer entity per created row and
        // none for the others.
        const size_t before = scene.GetMainLayerCount();
        // For example, row 2 runs "Decoration{EntityName = 'decoration2', textureName =
        // 'decor/lamp.png', x = 100, y = 200}".
        scene.RunScript("Decoration{EntityName = '" + name + "', " + row.properties + "}");
        Core::Entity* entity = scene.FindEntity(name.c_str());
        if (!row.created) {
            EXPECT_EQ(entity, nullptr);
            EXPECT_EQ(scene.GetMainLayerCount(), before);
            continue;
        }
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(scene.GetMainLayerCount(), before + 1);
        EXPECT_TRUE(entity->IsKindOf(&Decoration::TypeId));
        std::shared_ptr<TSprite> sprite = entity->GetSprite();
        // A missing picture still leaves an entity, but with no sprite, so its bounds are not
        // checked.
        if (row.picture == Picture::None) {
            EXPECT_EQ(sprite, nullptr);
            continue;
        }
        ASSERT_NE(sprite, nullptr);
        std::shared_ptr<TAnimatedSprite> animated = SpriteCast<TAnimatedSprite>(sprite);
        // The cast must succeed for animated rows and fail for still ones.
        EXPECT_EQ(animated != nullptr, row.picture == Picture::Animated);
        if (animated != nullptr) {
            EXPECT_TRUE(animated->IsPlaying(0)) << "DoAnim runs from the start";
        }
        // Standing on the bottom centre of the picture at (100, 200).
        TRect bounds;
        entity->GetBounds(bounds, DrawState());
        // For the lamp (40 x 30) this gives left 80, right 120, top 170 and bottom 200. Every
        // width here is even, so the halving loses nothing.
        EXPECT_EQ(bounds.left, 100 - row.width / 2);
        EXPECT_EQ(bounds.right, 100 + row.width / 2);
        EXPECT_EQ(bounds.top, 200 - row.height);
        EXPECT_EQ(bounds.bottom, 200);
    }
}

// ".xml" anywhere past the first character counts, even when followed by ".png". At index 0 it
// does not, and the empty name is false.
TEST_F(DecorationTest, OnlyANameWithXmlAfterItsFirstCharacterIsAnAnimation)
{
    EXPECT_TRUE(Decoration::IsAnimationName("plants/fern.xml"));
    EXPECT_TRUE(Decoration::IsAnimationName("a.xml"));
    EXPECT_TRUE(Decoration::IsAnimationName("a.xml.png"));
    EXPECT_FALSE(Decoration::IsAnimationName(".xml"));
    EXPECT_FALSE(Decoration::IsAnimationName(".xmlfern.png"));
    EXPECT_FALSE(Decoration::IsAnimationName("fern.png"));
    EXPECT_FALSE(Decoration::IsAnimationName(""));
}

TEST_F(DecorationTest, DecorationParticlesRunInTheBackgroundUntilTheLevelEnds)
{
    FurnishingScene scene;
    scene.AddContent("decor/sparkles.lua", "pA = Allocate(1) SetNumParticles(3) Spawn(3)");
    ASSERT_TRUE(scene.Start());
    BaseLevel& level = scene.Level();
    // Taken first because the garden may already hold decoration particles of its own.
    const size_t before = level.GetDecorationParticleCount(); // the garden's own
    scene.RunScript(
        "CreateDecorationParticles{particleFileName = 'decor/sparkles.lua', x = 50, y = 60}");
    ASSERT_EQ(level.GetDecorationParticleCount(), before + 1);
    const Core::BaseActivity::ParticleList& background = level.GetBackgroundParticles();
    ASSERT_EQ(background.size(), before + 1);
    // The creator places the system at the script's x and y with a third coordinate of 1.
    EXPECT_EQ(background.back().second, TVec3(50.0f, 60.0f, 1.0f));
    // The Lua file calls Spawn(3), so three particles exist right after creation.
    EXPECT_EQ(background.back().first->GetCollection().GetCount(), 3);
    // The particles are updated while the level is still live.
    scene.Harness().RunUpdates(3);

    // Ending the activity leaves no current activity; the updates after it must still run.
    Core::BaseGame::Instance()->EndCurrentActivity();
    EXPECT_EQ(Core::BaseGame::Instance()->GetCurrentActivity(), nullptr);
    scene.Harness().RunUpdates(3); // nothing is left that draws or updates them
}

} // namespace
} // namespace YOLT::Velmora
