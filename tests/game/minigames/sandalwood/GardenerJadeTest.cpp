/*
 * Exercises the Sandalwood gardener and her basket on the fake world. A gardener is added to the
 * world, steered with OnMouseMove and advanced with Update, and the tests read back her x,
 * animation name, facing and sprite matrix. A change of side plays a turn, during which she holds
 * still, and Reset returns her to the start. The basket registers itself with the world on
 * construction, keeps icons of its last two catches between its back and front sprites, and is
 * emptied by Reset or RefreshSprites.
 */
#include "game/minigames/sandalwood/GardenerJade.h"

#include "engine/graphics/sprite/TSprite.h"
#include "game/minigames/sandalwood/Basket.h"
#include "game/minigames/sandalwood/Fruit.h"
#include "game/minigames/sandalwood/Leaf.h"
#include "tests/game/minigames/sandalwood/FakeSandalwoodWorld.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SandalwoodTesting::FakeSandalwoodWorld;
using namespace YOLT::SandalwoodMinigame;

using GardenerJadeTest = EngineStateTest;

// The world takes ownership through AddEntity, and the returned raw pointer stays usable only
// while that world lives; this is why each case builds its world first.
GardenerJade* MakeGardener(FakeSandalwoodWorld& world, float followRate)
{
    auto gardener = std::make_unique<GardenerJade>(world, followRate);
    GardenerJade* raw = gardener.get();
    world.AddEntity(std::move(gardener));
    return raw;
}

// With rate 0.2, one Update moves her by the rate times the distance: 11 gives 2.2, 60 gives 12,
// 70 gives 14 and 100 gives 20. A distance of 9 on either side leaves her idle, and the walk
// becomes a run somewhere between 60 and 70.
TEST_F(GardenerJadeTest, SheFollowsTheMouseByHerRateRunningFarAndWalkingNear)
{
    const struct
    {
        float distance;
        float moved;
        const char* animation;
    } cases[] = {
        {9.0f, 0.0f, "Idle"},   {-9.0f, 0.0f, "Idle"},  {11.0f, 2.2f, "Walk"},
        {100.0f, 20.0f, "Run"}, {60.0f, 12.0f, "Walk"}, {70.0f, 14.0f, "Run"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.distance);
        FakeSandalwoodWorld world;
        GardenerJade* gardener = MakeGardener(world, 0.2f);
        const float start = gardener->GetPosition().x;
        gardener->OnMouseMove(TVec2(start + test.distance, 300.0f));
        gardener->Update();
        // The -9 case has no move, so her x is unchanged and she still faces right.
        if (test.distance < 0.0f || test.moved == 0.0f) {
            EXPECT_FLOAT_EQ(gardener->GetPosition().x, start);
        } else {
            EXPECT_FLOAT_EQ(gardener->GetPosition().x, start + test.moved);
        }
        EXPECT_STREQ(gardener->GetAnimation().CStr(), test.animation);
        EXPECT_FALSE(gardener->IsFacingLeft());
    }
}

// Uses rate 0.5 and targets 200 or 100 away; twenty steps per leg finish each turn and bring her
// near the target. Turns are counted on entering Turn, not once per frame, so three changes of
// side must give exactly three.
TEST_F(GardenerJadeTest, EachChangeOfSideTurnsHerOnceAndTheTurnHoldsHerStill)
{
    FakeSandalwoodWorld world;
    GardenerJade* gardener = MakeGardener(world, 0.5f);
    const float start = gardener->GetPosition().x;
    int turns = 0;
    std::string last;
    const auto step = [&] {
        gardener->Update();
        const std::string now = gardener->GetAnimation().CStr();
        if (now == "Turn" && last != "Turn")
            ++turns;
        last = now;
    };
    // Left: the first step moves and turns her; the turn ends the next (this test's
    // picture has no turn to play), without a move.
    gardener->OnMouseMove(TVec2(start - 200.0f, 0.0f));
    step();
    EXPECT_EQ(last, "Turn");
    EXPECT_TRUE(gardener->IsFacingLeft());
    // Facing left mirrors the sprite, which makes the matrix's first entry negative; facing right
    // again makes it positive.
    EXPECT_LT(gardener->GetSprite()->GetMatrix().At(0, 0), 0.0f);
    const float turnedAt = gardener->GetPosition().x;
    step();
    EXPECT_EQ(last, "Walk");
    // The step that ends the turn already shows Walk, yet her x is still the x where she turned.
    EXPECT_FLOAT_EQ(gardener->GetPosition().x, turnedAt);
    for (int i = 0; i < 20; ++i)
        step();
    // Right, then left again.
    gardener->OnMouseMove(TVec2(start + 200.0f, 0.0f));
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_FALSE(gardener->IsFacingLeft());
    EXPECT_GT(gardener->GetSprite()->GetMatrix().At(0, 0), 0.0f);
    gardener->OnMouseMove(TVec2(start - 100.0f, 0.0f));
    for (int i = 0; i < 20; ++i)
        step();
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(last, "Idle");
    // After the last leg she idles within 10 of the target, which is 100 left of the start.
    EXPECT_NEAR(gardener->GetPosition().x, start - 100.0f, 10.0f);
}

TEST_F(GardenerJadeTest, AResetPutsHerBackAtTheStartFacingRightWithAnEmptyBasket)
{
    FakeSandalwoodWorld world;
    GardenerJade* gardener = MakeGardener(world, 0.5f);
    // The basket registers itself with the world while the gardener is being built, so the world's
    // pointer and hers must match before anything else is checked.
    ASSERT_EQ(world.basket, gardener->GetBasket());
    gardener->OnMouseMove(TVec2(100.0f, 0.0f));
    for (int i = 0; i < 10; ++i)
        gardener->Update();
    // Catching a fruit adds one icon, so the test can see Reset clear it.
    Fruit fruit(world, 0, TVec3(), TVec3());
    gardener->GetBasket()->OnCatch(fruit);
    ASSERT_EQ(gardener->GetBasket()->GetIcons().size(), 1u);
    gardener->Reset();
    EXPECT_EQ(gardener->GetPosition().x, GardenerJade::kStartX);
    EXPECT_EQ(gardener->GetPosition().y, GardenerJade::kGround);
    EXPECT_EQ(gardener->GetTargetX(), GardenerJade::kStartX);
    EXPECT_FALSE(gardener->IsFacingLeft());
    EXPECT_GT(gardener->GetSprite()->GetMatrix().At(0, 0), 0.0f);
    EXPECT_TRUE(gardener->GetBasket()->GetIcons().empty());
}

TEST_F(GardenerJadeTest, TheBasketShowsTheLastTwoCatchesBetweenItsBackAndFront)
{
    FakeSandalwoodWorld world;
    world.sizes[Basket::kFrontTexture] = {80, 50};
    Basket basket(world);
    EXPECT_EQ(world.basket, &basket);
    // The front texture is 80 x 50, so the anchor sits at its bottom middle: 40 across and 50
    // down.
    EXPECT_EQ(basket.GetAnchor().x, 40.0f);
    EXPECT_EQ(basket.GetAnchor().y, 50.0f);
    Fruit fruit(world, 1, TVec3(), TVec3());
    Leaf leaf(world, 0, TVec3(), 0.0f, 0.0f, TVec3());
    // Fruit variant 1 shows command_fruit_b and leaf variant 0 shows command_leaf_a. Alternating
    // them shows that the row keeps two icons, drops the oldest and puts the newest last: the
    // third catch turns {fruit, leaf} into {leaf, fruit}.
    const TreeProduct* catches[] = {&fruit, &leaf, &fruit, &leaf};
    const char* expectedIcons[][2] = {{"command_fruit_b", nullptr},
                                      {"command_fruit_b", "command_leaf_a"},
                                      {"command_leaf_a", "command_fruit_b"},
                                      {"command_fruit_b", "command_leaf_a"}};
    for (size_t i = 0; i < 4; ++i) {
        basket.OnCatch(*catches[i]);
        const auto& icons = basket.GetIcons();
        ASSERT_EQ(icons.size(), std::min<size_t>(i + 1, 2));
        for (size_t j = 0; j < icons.size(); ++j)
            EXPECT_EQ(icons[j]->GetTexture(),
                      world.GetTexture(
                          (std::string("level/sandalwood/texture/") + expectedIcons[i][j]).c_str()))
                << i << " " << j;
        // Back, icons, front; the icons raised by a third of their height.
        const auto& children = basket.GetSprite()->GetChildren();
        // The back at layer -1 and the front at layer 1 enclose the icons. Icon textures are given
        // no size, so they are 40 high in the fake world, and a third of that, 13.33, puts the
        // newest icon at -13.
        ASSERT_EQ(children.size(), icons.size() + 2);
        EXPECT_EQ(children.front()->GetLayer(), -1);
        EXPECT_EQ(children.back()->GetLayer(), 1);
        EXPECT_EQ(icons.back()->GetPosition().y, -13.0f);
    }
    // RefreshSprites drops every icon and leaves only the back and front.
    basket.RefreshSprites();
    EXPECT_TRUE(basket.GetIcons().empty());
    EXPECT_EQ(basket.GetSprite()->GetChildren().size(), 2u);
}

} // namespace
