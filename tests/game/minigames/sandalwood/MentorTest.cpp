/*
 * Covers the Sandalwood mentor, who issues orders of products to catch, on the fake world,
 * together with a pixel check of the order icons in the assets. Each Mentor is built from Settings
 * that vary only the order size. A catch reaches it as a catch telegram carrying a product that
 * lives only for that call. Enter runs updates until the icons have entered, because catches made
 * before then are not judged. The tests follow an order from being drawn, through right and wrong
 * catches, to the burst and the next order, reading the world's log of sounds and reports.
 */
#include "game/minigames/sandalwood/Mentor.h"

#include "engine/foundation/core/TString.h"
#include "engine/graphics/image/PngImage.h"
#include "engine/graphics/image/TDecodedImage.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/ai/Telegram.h"
#include "game/minigames/sandalwood/Flower.h"
#include "game/minigames/sandalwood/Fruit.h"
#include "game/minigames/sandalwood/Leaf.h"
#include "tests/game/minigames/sandalwood/FakeSandalwoodWorld.h"
#include "tests/support/DiskFixture.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using SandalwoodTesting::FakeSandalwoodWorld;
using namespace YOLT::SandalwoodMinigame;
using YOLT::Core::GameValue;
using YOLT::Core::Telegram;

using MentorTest = EngineStateTest;

// The mentor's position of 500,40 and the icon row at 10,20 stay fixed, so bursts and icon places
// have known numbers; only the size bounds come from each case.
Mentor::Settings Sizes(int32_t min, int32_t max)
{
    Mentor::Settings settings;
    settings.position = TVec3(500.0f, 40.0f, 0.0f);
    settings.commandSizeMin = min;
    settings.commandSizeMax = max;
    settings.commandPosition = TVec3(10.0f, 20.0f, 0.0f);
    return settings;
}

// Leaf and flower are matched explicitly, and every other kind, fruit included, becomes a Fruit.
std::unique_ptr<TreeProduct> MakeProduct(FakeSandalwoodWorld& world, const ProductId& id)
{
    switch (id.kind) {
    case ProductId::kLeaf:
        return std::make_unique<Leaf>(world, id.variant, TVec3(), 0.0f, 0.0f, TVec3());
    case ProductId::kFlower:
        return std::make_unique<Flower>(world, id.variant, TVec3(), TVec3());
    default:
        return std::make_unique<Fruit>(world, id.variant, TVec3(), TVec3());
    }
}

// A product the command does not name.
ProductId Unnamed(const Mentor& mentor)
{
    // Scans the six ids (three kinds by two variants) in order and returns the first one the
    // current order does not name; an order of three always leaves at least three free. If every
    // id were named, it returns a default ProductId.
    for (int32_t kind = 0; kind < 3; ++kind)
        for (int32_t variant = 0; variant < 2; ++variant) {
            const ProductId id{kind, variant};
            bool named = false;
            for (const ProductId& item : mentor.GetCommandIds())
                named = named || item == id;
            if (!named)
                return id;
        }
    return {};
}

void Catch(FakeSandalwoodWorld& world, Mentor& mentor, const ProductId& id)
{
    // The product is destroyed when Catch returns, so it exists for the mentor only during
    // HandleMessage.
    std::unique_ptr<TreeProduct> product = MakeProduct(world, id);
    mentor.HandleMessage(
        Telegram(0, nullptr, &mentor, Mentor::kCatchMessage, GameValue::Object(product.get())));
}

void Enter(Mentor& mentor)
{
    // The loop is capped at 200 updates, so an entry that never ends fails the assertion instead
    // of hanging the test.
    for (int i = 0; i < 200 && mentor.IsEntering(); ++i)
        mentor.Update();
    ASSERT_FALSE(mentor.IsEntering());
}

// The cases show the bounds: 2..4 draws sizes 2 and 3, so the largest is excluded; 0..0 still
// gives 1; 3..1, with the largest below the smallest, gives 3; 1..2 gives only 1. Forty draws per
// case are enough for both sizes of 2..4 to turn up.
TEST_F(MentorTest, CommandSizesStayBetweenTheSmallestAndBelowTheLargest)
{
    const struct
    {
        int32_t min;
        int32_t max;
        std::set<size_t> sizes;
    } cases[] = {{2, 4, {2, 3}}, {0, 0, {1}}, {3, 1, {3}}, {1, 2, {1}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.min) + ".." + std::to_string(test.max));
        FakeSandalwoodWorld world;
        Mentor mentor(world, Sizes(test.min, test.max));
        std::set<size_t> seen;
        for (int command = 0; command < 40; ++command) {
            seen.insert(mentor.GetCommand().size());
            mentor.ResetCommands();
        }
        EXPECT_EQ(seen, test.sizes);
    }
}

TEST_F(MentorTest, IconsStandInARowAndEnterOneAfterAnother)
{
    FakeSandalwoodWorld world;
    world.sizes["level/sandalwood/texture/command_leaf_a"] = {32, 32};
    world.sizes["level/sandalwood/texture/command_leaf_b"] = {32, 32};
    world.sizes["level/sandalwood/texture/command_fruit_a"] = {32, 32};
    world.sizes["level/sandalwood/texture/command_fruit_b"] = {32, 32};
    world.sizes["level/sandalwood/texture/command_flower_a"] = {32, 32};
    world.sizes["level/sandalwood/texture/command_flower_b"] = {32, 32};
    Mentor mentor(world, Sizes(3, 4));
    ASSERT_EQ(mentor.GetCommand().size(), 3u);
    EXPECT_TRUE(mentor.IsEntering());
    for (size_t i = 0; i < 3; ++i) {
        const CommandItem& item = *mentor.GetCommand()[i];
        // Icon textures are 32 wide, so the row starts at the command position and steps by 32: x
        // values of 10, 42 and 74, all at y 20.
        EXPECT_EQ(item.litPicture->GetPosition().x, 10.0f + 32.0f * static_cast<float>(i));
        EXPECT_EQ(item.litPicture->GetPosition().y, 20.0f);
        // At creation the lit pictures are hidden, the dark ones sit at layer -2, and only the
        // first icon has begun entering.
        EXPECT_FALSE(item.litPicture->IsVisible());
        EXPECT_EQ(item.darkPicture->GetLayer(), -2);
        EXPECT_EQ(item.enterStarted, i == 0);
    }
    // Catches while they enter are not judged.
    Catch(world, mentor, mentor.GetCommandIds()[0]);
    // The early catch lights nothing and leaves the log empty, not even a sound.
    EXPECT_EQ(mentor.GetCaughtCount(), 0u);
    EXPECT_TRUE(world.log.empty());
    Enter(mentor);
    for (const auto& item : mentor.GetCommand())
        EXPECT_TRUE(item->enterStarted);
}

TEST_F(MentorTest, RightCatchesLightTheIconsAndACompleteCommandBurstsThenRenews)
{
    FakeSandalwoodWorld world;
    Mentor mentor(world, Sizes(3, 4));
    Enter(mentor);
    const std::vector<ProductId> command = mentor.GetCommandIds();
    ASSERT_EQ(command.size(), 3u);
    for (size_t i = 0; i < command.size(); ++i) {
        Catch(world, mentor, command[i]);
        EXPECT_EQ(mentor.GetCaughtCount(), i + 1);
        EXPECT_STREQ(mentor.GetShownCatch(), "right");
    }
    EXPECT_TRUE(mentor.IsCompleted());
    // Ignored during the burst.
    Catch(world, mentor, Unnamed(mentor));
    // Only the three right catches reached the log; the unnamed product caught during the burst
    // made no sound.
    EXPECT_EQ(world.log,
              (std::vector<std::string>{"sound sand_catch_right.ogg", "sound sand_catch_right.ogg",
                                        "sound sand_catch_right.ogg"}));
    // The burst waits for each effect, but never longer than kBurstMostMs.
    world.burstDone = false;
    for (int i = 0; i < 50; ++i)
        mentor.Update();
    EXPECT_EQ(world.bursts.size(), 1u);
    EXPECT_EQ(world.bursts[0].x, 510.0f);
    EXPECT_EQ(world.bursts[0].y, 60.0f);
    world.timeMs += Mentor::kBurstMostMs;
    mentor.Update();
    EXPECT_EQ(world.bursts.size(), 2u);
    // Once effects finish, the third burst leads to exactly one completed report, and the log ends
    // with the combo reset sound two entries before "new command".
    world.burstDone = true;
    for (int i = 0; i < 50 && world.completed == 0; ++i)
        mentor.Update();
    EXPECT_EQ(world.bursts.size(), 3u);
    EXPECT_EQ(world.completed, 1);
    EXPECT_EQ(world.log.back(), "new command");
    EXPECT_EQ(world.log[world.log.size() - 3], "sound sand_combo_resets.ogg");
    // Completing an order restarts it: nothing is caught and the new icons are entering again.
    EXPECT_FALSE(mentor.IsCompleted());
    EXPECT_EQ(mentor.GetCaughtCount(), 0u);
    EXPECT_TRUE(mentor.IsEntering());
    // The new icons and the three catch pictures only.
    EXPECT_EQ(mentor.GetSprite()->GetChildren().size(), 3u + 2u * mentor.GetCommand().size());
}

// Traced cases: with one lit, a single wrong catch only warns ("wrong"). With two lit, a second
// wrong in a row counts a mistake and unlights the last icon ("lose", caught back to 1). With none
// lit, the second wrong still counts a mistake but has nothing to show. One lit and four wrong
// gives two mistakes and leaves nothing lit. The in-a-row count goes back to zero after each pair,
// hence wrong % 2.
TEST_F(MentorTest, AWrongCatchWarnsAndASecondInARowCostsTheLastIcon)
{
    const struct
    {
        int lit;
        int wrong;
        int mistakes;
        size_t caught;
        const char* shown;
    } cases[] = {
        {1, 1, 0, 1, "wrong"}, {2, 2, 1, 1, "lose"}, {0, 2, 1, 0, ""},
        {0, 1, 0, 0, ""},      {1, 4, 2, 0, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.lit) + " lit, " + std::to_string(test.wrong) + " wrong");
        FakeSandalwoodWorld world;
        Mentor mentor(world, Sizes(3, 4));
        Enter(mentor);
        for (int i = 0; i < test.lit; ++i)
            Catch(world, mentor, mentor.GetCommandIds()[static_cast<size_t>(i)]);
        for (int i = 0; i < test.wrong; ++i)
            Catch(world, mentor, Unnamed(mentor));
        EXPECT_EQ(world.mistakes, test.mistakes);
        EXPECT_EQ(mentor.GetCaughtCount(), test.caught);
        // With nothing lit a warning or a mistake shows nothing.
        if (test.lit > 0 && test.wrong < 4) {
            EXPECT_STREQ(mentor.GetShownCatch(), test.shown);
        } else if (test.lit == 0) {
            EXPECT_STREQ(mentor.GetShownCatch(), "");
        }
        EXPECT_EQ(mentor.GetWrongInARow(), test.wrong % 2);
    }
}

// Sizes(2,3) always gives two items. Seeds are tried until the world's random draws two different
// ones, and the first such seed ends the test; catching the first product twice keeps one lit and
// counts the repeat as wrong, with the wrong sound.
TEST_F(MentorTest, AProductMatchingAnIconAlreadyLitIsWrong)
{
    // A command of two different products.
    for (uint32_t seed = 1; seed < 50; ++seed) {
        FakeSandalwoodWorld world;
        world.GetRandom().Seed(seed);
        Mentor mentor(world, Sizes(2, 3));
        const std::vector<ProductId> command = mentor.GetCommandIds();
        // Seeds that draw two equal items are skipped, since there the repeat would also match the
        // second, unlit icon.
        if (command[0] == command[1])
            continue;
        Enter(mentor);
        Catch(world, mentor, command[0]);
        Catch(world, mentor, command[0]);
        EXPECT_EQ(mentor.GetCaughtCount(), 1u);
        EXPECT_EQ(mentor.GetWrongInARow(), 1);
        EXPECT_EQ(world.log.back(), "sound sand_catch_wrong.ogg");
        return;
    }
    FAIL() << "no command of two different products";
}

// The mentor's order icons as the game's content draws them (44 x 44, at scale 1): the
// two products of each kind must be told apart at a glance, in the lit icon (caught) and
// in the unlit one (still wanted), or the player guesses which one the order asks for.
// Each pair is laid over the grove's leafy shade and compared pixel by pixel; a clear
// difference is a change of more than kClearStep in a colour channel, over at least
// kClearShare of the icon.

namespace icons {

// A channel change above 48 of 255 counts as clear, and at least 12% of the pixels must change
// that much; for a 44 x 44 icon that is 233 of 1936 pixels.
constexpr int kClearStep = 48;
constexpr double kClearShare = 0.12;
// The canopy behind the orders: a dark leafy green.
constexpr int kShade[3] = {46, 84, 40};

// loaded stays false when the PNG cannot be read, and the test asserts on it before comparing.
struct Icon
{
    TDecodedImage image;
    bool loaded = false;
};

Icon Load(int kind, int variant, const char* suffix)
{
    // suffix is empty for the lit icon and "dark" for the unlit one; the file is the texture name
    // plus .png under the build's assets folder.
    const TString name = ProductId::BuildTextureName(kind, variant, "command", suffix);
    Icon icon;
    const std::string file = VELMORA_BINARY_DIR "/assets/" + std::string(name.CStr()) + ".png";
    icon.loaded = ReadPngImage(DiskFixture(file).c_str(), icon.image);
    return icon;
}

// A channel of the pixel laid over the shade (engine pixels are 0xAARRGGBB).
int Over(uint32_t pixel, int channel)
{
    // Blends the channel over the shade by alpha, where channel 0 is red from bits 16 to 23, 1 is
    // green and 2 is blue. Red 200 at alpha 128 gives (200*128 + 46*127)/255 = 123; alpha 0 gives
    // the shade itself, so two fully transparent pixels never differ.
    const int alpha = static_cast<int>(pixel >> 24);
    const int value = static_cast<int>((pixel >> (16 - 8 * channel)) & 0xFF);
    return (value * alpha + kShade[channel] * (255 - alpha)) / 255;
}

double ClearlyDifferentShare(const TDecodedImage& a, const TDecodedImage& b)
{
    int different = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            // Rows are indexed by GetSize(), while the loops run over a's width and height; the
            // caller has already asserted that both images have the same width and height.
            const uint32_t pa = a.GetPixels()[y * a.GetSize() + x];
            const uint32_t pb = b.GetPixels()[y * b.GetSize() + x];
            int step = 0;
            for (int channel = 0; channel < 3; ++channel)
                step = std::max(step, std::abs(Over(pa, channel) - Over(pb, channel)));
            different += step > kClearStep ? 1 : 0;
        }
    return static_cast<double>(different) / (a.GetWidth() * a.GetHeight());
}

} // namespace icons

// The pictures are read through the path map, which is process-wide state.
class SandalwoodOrderIcons : public EngineStateTest
{
};

// For each of the three kinds, variants 0 and 1 are compared lit and then unlit, six pairs in all;
// a failed load or a size mismatch stops the whole test at that pair.
TEST_F(SandalwoodOrderIcons, TheTwoProductsOfEachKindDifferClearlyLitAndUnlit)
{
    const struct
    {
        int kind;
        const char* name;
    } kinds[] = {
        {ProductId::kFruit, "fruit"}, {ProductId::kLeaf, "leaf"}, {ProductId::kFlower, "flower"}};
    for (const auto& kind : kinds)
        for (const char* suffix : {"", "dark"}) {
            SCOPED_TRACE(std::string(kind.name) + (*suffix != '\0' ? " unlit" : " lit"));
            const icons::Icon a = icons::Load(kind.kind, 0, suffix);
            const icons::Icon b = icons::Load(kind.kind, 1, suffix);
            ASSERT_TRUE(a.loaded && b.loaded);
            ASSERT_EQ(a.image.GetWidth(), b.image.GetWidth());
            ASSERT_EQ(a.image.GetHeight(), b.image.GetHeight());
            EXPECT_GE(icons::ClearlyDifferentShare(a.image, b.image), icons::kClearShare);
        }
}

} // namespace
