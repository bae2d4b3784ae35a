/*
 * Checks how CustomizableJade builds the heroine from a Lua table inside a FakeCustomizeWorld: one
 * part sprite per dress item, each with a hidden glow sprite parented to it, HighlightItem
 * lighting at most one glow, and SetItemTexture dressing a part and its glow together. Each test
 * starts its own engine, whose window script parses the table, and MakeHeroine hands the loaded
 * heroine to the world's root, so the world must outlive the returned pointer.
 */
#include "game/minigames/customization/CustomizableJade.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "tests/game/minigames/customization/FakeCustomizeWorld.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace CustomizationTesting::CustomizableJadeTestCases {

using CustomizationTesting::FakeCustomizeWorld;
using namespace YOLT::CustomizationMinigame;

using CustomizableJadeTest = EngineStateTest;

CustomizableJade* MakeHeroine(TEngineFixture& engine, FakeCustomizeWorld& world,
                              const std::string& table)
{
    TScript& script = engine.WindowScript();
    // The table text is bound to a global so GetGlobalTable can fetch it back; a table that fails
    // to parse leaves spec null, which is reported, but an attached heroine with no parts is still
    // returned.
    script.DoLuaString(("heroineSpec = " + table).c_str());
    std::unique_ptr<TLuaTable> spec = script.GetGlobalTable("heroineSpec");
    EXPECT_NE(spec, nullptr);
    auto heroine = std::make_unique<CustomizableJade>(world);
    if (spec)
        heroine->LoadFromTable(*spec);
    CustomizableJade* raw = heroine.get();
    // The world's root takes ownership; the raw pointer stays valid only while the world lives.
    world.root.AddChild(std::move(heroine));
    return raw;
}

TEST_F(CustomizableJadeTest, EachDressItemIsAPartWithItsGlowBehindAndTheLaterOfAnIdWins)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    FakeCustomizeWorld world;
    // The bare 5 is not a table and makes no part. The 2.7 entry and the later {id = 2} each make
    // a sprite, and the later one holds id 2. {id = 3}, given no position, sits at 0, 0.
    CustomizableJade* heroine = MakeHeroine(
        engine, world,
        "{x = 50, y = 60, dressItems = {{id = 0, x = 10, y = 20}, 5, {id = 2.7, x = 3, y = 4},"
        " {id = 2, x = 7, y = 8}, {id = 3}}}");
    EXPECT_EQ(heroine->GetSprite()->GetTexture(), world.GetTexture(CustomizableJade::kBaseTexture));
    EXPECT_EQ(heroine->GetPosition().x, 50.0f);
    const struct
    {
        int id;
        float x, y;
    } cases[] = {{0, 10.0f, 20.0f}, {2, 7.0f, 8.0f}, {3, 0.0f, 0.0f}};
    EXPECT_EQ(heroine->GetPartCount(), 3u);
    // The replaced part of id 2 stays attached: four parts hang on her picture.
    EXPECT_EQ(heroine->GetSprite()->GetChildren().size(), 4u);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.id);
        TSprite* part = heroine->GetPart(test.id);
        TSprite* highlight = heroine->GetHighlight(test.id);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(highlight, nullptr);
        EXPECT_EQ(part->GetPosition().x, test.x);
        EXPECT_EQ(part->GetPosition().y, test.y);
        EXPECT_EQ(part->GetLayer(), CustomizableJade::kPartLayer);
        EXPECT_EQ(highlight->GetParent(), part);
        EXPECT_EQ(highlight->GetLayer(), CustomizableJade::kHighlightLayer);
        // The glow's position is relative to its parent part, so -4 is an offset from the part,
        // not a place on her picture.
        EXPECT_EQ(highlight->GetPosition().x, -4.0f);
        EXPECT_FALSE(highlight->IsVisible());
    }
    EXPECT_EQ(heroine->GetPart(5), nullptr);
}

TEST_F(CustomizableJadeTest, HighlightShowsExactlyThatItemsGlowAndAnUnknownIdHidesThemAll)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    FakeCustomizeWorld world;
    CustomizableJade* heroine =
        MakeHeroine(engine, world, "{dressItems = {{id = 0}, {id = 1}, {id = 2}, {id = 3}}}");
    const struct
    {
        int id;
        int shown; // -1 none
    } steps[] = {{2, 2}, {0, 0}, {1000, -1}, {3, 3}, {-1, -1}};
    // Each step checks all four glows, so it also proves the previously lit glow went out; ids
    // 1000 and -1 match no item and leave every glow hidden.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        heroine->HighlightItem(step.id);
        for (int id = 0; id < 4; ++id)
            EXPECT_EQ(heroine->GetHighlight(id)->IsVisible(), id == step.shown) << id;
    }
}

TEST_F(CustomizableJadeTest, ATextureDressesThePartWithItsGlowAndNoneClearsBoth)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    FakeCustomizeWorld world;
    CustomizableJade* heroine = MakeHeroine(engine, world, "{dressItems = {{id = 1}}}");
    const std::shared_ptr<TTexture> dress = FakeCustomizeWorld::MakePicture(20, 30);
    heroine->SetItemTexture(1, dress);
    EXPECT_EQ(heroine->GetPart(1)->GetTexture(), dress);
    // The glow texture is the one the world derives from the dress through GetItemGlow, so the
    // part and its glow change together.
    EXPECT_EQ(heroine->GetHighlight(1)->GetTexture(), world.GetItemGlow(dress));
    // An item she does not have is ignored.
    heroine->SetItemTexture(2, dress);
    EXPECT_EQ(heroine->GetPart(2), nullptr);
    heroine->SetItemTexture(1, nullptr);
    EXPECT_EQ(heroine->GetPart(1)->GetTexture(), nullptr);
    EXPECT_EQ(heroine->GetHighlight(1)->GetTexture(), nullptr);
}

} // namespace CustomizationTesting::CustomizableJadeTestCases
