/*
 * Tests for the sandalwood tree products, each run against a FakeSandalwoodWorld whose clock,
 * acceleration, random stream, display height and picture sizes the test sets directly. ProductId
 * turns a kind and variant into a texture path, and ProductBag turns commanded products and a
 * probability into a cumulative table of cells and a bag of draws. Fruit, Flower and Leaf are made
 * with std::make_unique and passed to TreeProduct::Launch, which returns the raw pointer the test
 * uses afterwards. Each Update then moves the product from the world's state, and the world is
 * asked to remove it once its picture reaches the display's bottom.
 */
#include "engine/graphics/sprite/TSprite.h"
#include "game/minigames/sandalwood/Flower.h"
#include "game/minigames/sandalwood/Fruit.h"
#include "game/minigames/sandalwood/Leaf.h"
#include "game/minigames/sandalwood/ProductBag.h"
#include "game/minigames/sandalwood/ProductId.h"
#include "tests/game/minigames/sandalwood/FakeSandalwoodWorld.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using SandalwoodTesting::FakeSandalwoodWorld;
using namespace YOLT::SandalwoodMinigame;

using TreeProductTest = EngineStateTest;

// The rows pin the mapping: kind 0 gives fruit, 1 leaf and 2 flower, and variant 0 gives a, 1
// gives b. A prefix goes before the kind name and a suffix after the variant, each joined by an
// underscore. An unknown kind (4) leaves the kind name empty, and variant 7 drops the variant
// letter along with its underscore.
TEST(ProductId, BuildsTextureNamesFromKindVariantPrefixAndSuffix)
{
    const struct
    {
        int32_t kind;
        int32_t variant;
        const char* prefix;
        const char* suffix;
        const char* expected;
    } cases[] = {
        {1, 0, "", "", "level/sandalwood/texture/leaf_a"},
        {2, 1, "command", "dark", "level/sandalwood/texture/command_flower_b_dark"},
        {0, 1, "", "", "level/sandalwood/texture/fruit_b"},
        {0, 0, "command", "", "level/sandalwood/texture/command_fruit_a"},
        {4, 0, "", "", "level/sandalwood/texture/_a"},
        {2, 7, "", "dark", "level/sandalwood/texture/flower_dark"},
    };
    for (const auto& test : cases)
        EXPECT_STREQ(
            ProductId::BuildTextureName(test.kind, test.variant, test.prefix, test.suffix).CStr(),
            test.expected);
}

// The table has twelve cells, one per kind and variant, and each commanded cell takes the
// probability. In the first row two cells take 0.25 each, so the ten others share the remaining
// 0.5 at 0.05 apiece.
TEST(ProductBag, CommandedCellsHoldTheCommandProbabilityAndTheRestShare)
{
    const struct
    {
        std::vector<ProductId> command;
        float probability;
        int commandedCells;
        float otherCell;
        float last;
    } cases[] = {
        // Two different items: 0.25 each, the ten others 0.05.
        {{{0, 1}, {2, 0}}, 0.25f, 2, 0.05f, 1.0f},
        // The same item twice fills one cell but counts twice: the eleven others share
        // 0.5, and a quarter of the draws find no cell.
        {{{1, 0}, {1, 0}}, 0.25f, 1, 0.5f / 11.0f, 0.75f},
        // No probability: all twelve share equally.
        {{{1, 1}}, 0.0f, 0, 1.0f / 12.0f, 1.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.probability);
        TMersenneTwister random;
        ProductBag bag;
        bag.Build(test.command, test.probability, random);
        const auto& cells = bag.GetCells();
        int commanded = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cells hold running totals, so the width of cell i is its value minus the value of
            // the cell before it.
            const float cell = cells[i] - (i > 0 ? cells[i - 1] : 0.0f);
            bool named = false;
            for (const ProductId& item : test.command)
                named = named || (item.kind * 2 + item.variant == static_cast<int>(i));
            if (named && test.probability > 0.0f) {
                EXPECT_NEAR(cell, test.probability, 1e-6f) << i;
                ++commanded;
            } else {
                EXPECT_NEAR(cell, test.otherCell, 1e-6f) << i;
            }
        }
        EXPECT_EQ(commanded, test.commandedCells);
        EXPECT_NEAR(cells.back(), test.last, 1e-5f);
        // Duplicate commands may leave the bag with fewer than kDrawCount entries, but never with
        // more.
        EXPECT_LE(bag.GetEntries().size(), static_cast<size_t>(ProductBag::kDrawCount));
    }
}

TEST(ProductBag, DrawsFollowTheTableAndTakeEmptiesTheBag)
{
    // A certain product fills the bag with itself alone.
    TMersenneTwister random;
    // A fixed seed keeps the counts of the loop below the same from run to run.
    random.Seed(3);
    ProductBag bag;
    bag.Build({{2, 1}}, 1.0f, random);
    ASSERT_EQ(bag.GetEntries().size(), static_cast<size_t>(ProductBag::kDrawCount));
    for (const ProductId& entry : bag.GetEntries())
        EXPECT_EQ(entry, (ProductId{2, 1}));
    // Without a command every cell is as likely, products of no kind included.
    int empty = 0;
    // Fifty unbiased builds; the bounds on empty entries leave room on either side for random
    // spread.
    for (int build = 0; build < 50; ++build) {
        bag.Build({}, 0.25f, random);
        for (const ProductId& entry : bag.GetEntries())
            empty += entry.IsProduct() ? 0 : 1;
    }
    EXPECT_GT(empty, 200);
    EXPECT_LT(empty, 400);

    ProductId taken;
    int takenCount = 0;
    // The loop ends once Take returns false, so every entry of the last build is taken exactly
    // once.
    while (bag.Take(0.999, taken))
        ++takenCount;
    EXPECT_EQ(takenCount, ProductBag::kDrawCount);
    EXPECT_TRUE(bag.IsEmpty());
    EXPECT_FALSE(bag.Take(0.0, taken));
}

TEST_F(TreeProductTest, AFruitTakesItsSpeedFirstThenMoves)
{
    FakeSandalwoodWorld world;
    world.acceleration = TVec3(0.0f, 300.0f, 0.0f);
    Fruit* fruit = TreeProduct::Launch(
        std::make_unique<Fruit>(world, 1, TVec3(100.0f, 10.0f, 0.0f), TVec3(0.0f, 0.0f, 0.0f)));
    world.timeMs = 100;
    fruit->Update();
    EXPECT_FLOAT_EQ(fruit->GetVelocity().y, 30.0f);
    EXPECT_FLOAT_EQ(fruit->GetPosition().y, 13.0f);
    EXPECT_FLOAT_EQ(fruit->GetPosition().x, 100.0f);
    EXPECT_EQ(fruit->GetKind(), ProductId::kFruit);
    EXPECT_EQ(fruit->GetVariant(), 1);
    EXPECT_STREQ(fruit->GetClassName(), "Fruit");
    EXPECT_TRUE(fruit->IsKindOf(&YOLT::Core::MovableEntity::TypeId));
    // Hung from its bottom centre.
    EXPECT_EQ(fruit->GetAnchor().x, 20.0f);
    EXPECT_EQ(fruit->GetAnchor().y, 40.0f);
}

TEST_F(TreeProductTest, AFlowerIsAcceleratedAlongItsDrift)
{
    int left = 0;
    int right = 0;
    // Each world skips i more random numbers, so the launches see different draws and drift both
    // left and right.
    for (int i = 0; i < 40; ++i) {
        FakeSandalwoodWorld world;
        for (int skip = 0; skip < i; ++skip)
            world.GetRandom().NextUInt32();
        world.acceleration = TVec3(10.0f, 0.0f, 0.0f);
        Flower* flower = TreeProduct::Launch(std::make_unique<Flower>(
            world, 0, TVec3(300.0f, 10.0f, 0.0f), TVec3(20.0f, 50.0f, 0.0f)));
        const float start = flower->GetVelocity().x;
        // The flower's horizontal start speed is the given 20 with a randomly chosen sign.
        ASSERT_EQ(std::fabs(start), 20.0f);
        world.timeMs = 1000;
        flower->Update();
        // Faster in whichever direction it drifts.
        EXPECT_FLOAT_EQ(flower->GetVelocity().x, start < 0 ? -30.0f : 30.0f);
        // Over one second, x becomes 300 plus the new speed of ±30, and y becomes 10 + 50 = 60.
        EXPECT_FLOAT_EQ(flower->GetPosition().x, 300.0f + flower->GetVelocity().x);
        EXPECT_FLOAT_EQ(flower->GetPosition().y, 60.0f);
        (start < 0 ? left : right) += 1;
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

TEST_F(TreeProductTest, ALeafStartsAHalfSwingEveryHundredAndEightyDegrees)
{
    const struct
    {
        float increment;
        int firstNewSwing; // the update whose phase is 0 first
    } cases[] = {{3.0f, 60}, {7.0f, 180}, {2.5f, 90}, {0.5f, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.increment);
        FakeSandalwoodWorld world;
        // A tall display keeps the leaf in play for up to 400 updates, which also caps the loop
        // below.
        world.displayHeight = 100000;
        const TVec3 start(400.0f, 0.0f, 0.0f);
        const TVec3 amplitude(100.0f, 20.0f, 0.0f);
        Leaf* leaf = TreeProduct::Launch(
            std::make_unique<Leaf>(world, 0, start, 15.0f, test.increment, amplitude));
        int update = 0;
        do {
            leaf->Update();
            ++update;
            if (update < test.firstNewSwing) {
                // The level's amplitude until the first phase 0.
                EXPECT_EQ(leaf->GetSwingAmplitude().x, 100.0f);
            }
        } while (leaf->GetSwingPhase() != 0.0f && update < 400);
        // The loop stops at the first update whose phase is exactly 0.
        EXPECT_EQ(update, test.firstNewSwing);
        // The new half swing goes the other way, 60 to 180 wide.
        EXPECT_LE(leaf->GetSwingAmplitude().x, -60.0f);
        EXPECT_GE(leaf->GetSwingAmplitude().x, -180.0f);
    }
}

TEST_F(TreeProductTest, ALeafBelowOneDegreeOnlySinks)
{
    FakeSandalwoodWorld world;
    Leaf* leaf = TreeProduct::Launch(std::make_unique<Leaf>(
        world, 0, TVec3(400.0f, 5.0f, 0.0f), 15.0f, 0.9f, TVec3(100.0f, 20.0f, 0.0f)));
    for (int update = 0; update < 5; ++update) {
        leaf->Update();
        EXPECT_EQ(leaf->GetSwingPhase(), 0.0f);
        EXPECT_FLOAT_EQ(leaf->GetPosition().x, 400.0f);
        EXPECT_FLOAT_EQ(leaf->GetPosition().y, 6.0f + static_cast<float>(update));
    }
}

TEST_F(TreeProductTest, AProductLeavesPlayOnceItsPictureReachesTheBottom)
{
    // The display is 600 high, and a product leaves play once y plus its picture height reaches
    // 600. With height 40 that happens at y = 560, and with height 700 at y = -100.
    const struct
    {
        int pictureHeight;
        float y;
        bool gone;
    } cases[] = {{40, 559.0f, false},
                 {40, 560.0f, true},
                 // Taller than the display: out at once past its top less the difference.
                 {700, -150.0f, false},
                 {700, -100.0f, true},
                 // No picture: at the display's bottom.
                 {0, 599.0f, false},
                 {0, 600.0f, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pictureHeight);
        FakeSandalwoodWorld world;
        world.sizes["level/sandalwood/texture/leaf_a"] = {30, test.pictureHeight};
        // A picture marked missing counts as height 0, so the limit is the display's bottom
        // itself.
        if (test.pictureHeight == 0)
            world.missing.insert("level/sandalwood/texture/leaf_a");
        Leaf* leaf = TreeProduct::Launch(
            std::make_unique<Leaf>(world, 0, TVec3(300.0f, test.y, 0.0f), 0.0f, 0.0f, TVec3()));
        leaf->Update();
        EXPECT_EQ(world.IsRemoved(leaf), test.gone);
        if (test.gone) {
            // Out of play it stays where it was; its removal is asked for once.
            leaf->Update();
            EXPECT_EQ(world.removed.size(), 1u);
            EXPECT_EQ(leaf->GetPosition().y, test.y);
        }
    }
}

} // namespace
