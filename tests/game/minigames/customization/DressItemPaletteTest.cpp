/*
 * Checks DressItemPalette, the chooser for one dress item. PaletteTable builds the palette's Lua
 * table, and MakePalette loads it into a FakeCustomizeWorld, whose record decides which swatches
 * and thumbnails are unlocked. The tests cover unlocking, clicks, hiding swatches for a one-pixel
 * variant, recolouring a variant through the swatch matrix, the record bytes StoreChoice writes,
 * refusal of item ids outside 0 to 3, and BaseNameOf. Each case builds a fresh world, so record
 * flags, sizes, dressings and sounds never carry over between cases; within a test the engine is
 * shared.
 */
#include "game/minigames/customization/DressItemPalette.h"

#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/data/CustomColorData.h"
#include "tests/game/minigames/customization/FakeCustomizeWorld.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace CustomizationTesting::DressItemPaletteTestCases {

using CustomizationTesting::FakeCustomizeWorld;
using YOLT::Core::GameUserData;
using namespace YOLT::CustomizationMinigame;
using DressPart = GameUserData::DressPart;

using DressItemPaletteTest = EngineStateTest;

// The thumbnail glow is white: its ring, 2 pixels outside the thumbnail at its middle
// row, is white and clearly there.
void ExpectAWhiteGlow(TTexture& glow)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(glow.Lock(pixels, pitch));
    // Taking the thumbnail to start kThumbGlowRadius pixels into the glow, column kThumbGlowRadius
    // - 2 of the middle row lies 2 pixels outside its left edge.
    const uint32_t ring =
        pixels[(glow.GetHeight() / 2) * pitch + DressItemPalette::kThumbGlowRadius - 2];
    glow.Unlock();
    EXPECT_EQ(ring & 0xFFFFFFu, 0xFFFFFFu) << std::hex << ring;
    // Alpha above 0.3 means above about 76 of 255, so the ring is plainly drawn rather than a
    // faint fringe.
    EXPECT_GT(static_cast<float>(ring >> 24) / 255.0f, 0.3f) << std::hex << ring;
}

// The palette sits at (100, 200); swatch i's holder at (10 + 50 i, 10), its 30 x 30
// colour centred in the 40 x 40 glow; thumbnail k (40 x 40) at (10 + 70 k, 100).
constexpr float kPaletteX = 100.0f;
constexpr float kPaletteY = 200.0f;

// The centre of swatch i's 40-pixel holder in world coordinates: x = 100 + 10 + 50 i + 20 and y =
// 200 + 10 + 20, so swatch 1 is at (180, 230).
TVec2 SwatchPoint(int index)
{
    return TVec2(kPaletteX + 10.0f + 50.0f * static_cast<float>(index) + 20.0f, kPaletteY + 30.0f);
}

// The centre of 40-pixel thumbnail k in world coordinates; thumbnail 1 is at (200, 320).
TVec2 ThumbPoint(int index)
{
    return TVec2(kPaletteX + 10.0f + 70.0f * static_cast<float>(index) + 20.0f, kPaletteY + 120.0f);
}

// Swatches alternate between two colours and all share one matrix string, and Lua accepts the
// trailing commas the loops leave. For example, PaletteTable(2, 1, 1) gives {x = 100, y = 200, id
// = 2, swatchColors = {{color = 0xff8040, colormatrix = {}},}, swatchPos = {{x = 10, y = 10},},
// thumbList = {{x = 10, y = 100},}}.
std::string PaletteTable(int id, int swatches, int thumbs, const std::string& matrix = "{}")
{
    std::string colours;
    std::string positions;
    for (int i = 0; i < swatches; ++i) {
        colours += "{color = 0x" + std::string(i % 2 == 0 ? "ff8040" : "4080ff") +
                   ", colormatrix = " + matrix + "},";
        positions += "{x = " + std::to_string(10 + 50 * i) + ", y = 10},";
    }
    std::string thumbList;
    for (int k = 0; k < thumbs; ++k)
        thumbList += "{x = " + std::to_string(10 + 70 * k) + ", y = 100},";
    return "{x = 100, y = 200, id = " + std::to_string(id) + ", swatchColors = {" + colours +
           "}, swatchPos = {" + positions + "}, thumbList = {" + thumbList + "}}";
}

// These exact sizes give the layout checks their numbers: the 30-pixel colour centres at 5 and the
// 20-pixel lock at 10 inside the 40-pixel glow. Thumbnails keep the fake world's own size, which
// the tests below read as 40.
void SizeSwatches(FakeCustomizeWorld& world)
{
    world.sizes[DressItemPalette::kSwatchTexture] = {30, 30};
    world.sizes[DressItemPalette::kSwatchOverlay] = {34, 34};
    world.sizes[DressItemPalette::kSwatchGlow] = {40, 40};
    world.sizes[DressItemPalette::kLockTexture] = {20, 20};
}

// A table that fails to parse is reported, and the palette is still returned, unloaded, under the
// world's root, which owns it for as long as the world lives.
DressItemPalette* MakePalette(TEngineFixture& engine, FakeCustomizeWorld& world,
                              const std::string& table)
{
    TScript& script = engine.WindowScript();
    script.DoLuaString(("paletteSpec = " + table).c_str());
    std::unique_ptr<TLuaTable> spec = script.GetGlobalTable("paletteSpec");
    EXPECT_NE(spec, nullptr);
    auto palette = std::make_unique<DressItemPalette>(world);
    if (spec)
        palette->LoadFromTable(*spec);
    DressItemPalette* raw = palette.get();
    world.root.AddChild(std::move(palette));
    return raw;
}

// Pitch is counted in pixels here. A texture that cannot be locked reads as 0, which a caller then
// sees as a wrong colour.
uint32_t PixelAt(const std::shared_ptr<TTexture>& texture, int x, int y)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!texture->Lock(pixels, pitch))
        return 0;
    const uint32_t pixel = pixels[y * pitch + x];
    texture->Unlock();
    return pixel;
}

TEST_F(DressItemPaletteTest, SwatchesUnlockByTheRecordsFlagAtItemTimesSixPlusIndex)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    // The flag is item * 6 + swatch: 9 unlocks item 1's swatch 3, 23 item 3's swatch 5 and 13 item
    // 2's swatch 1. Flag 9 does nothing for item 0, and 12 (item 2's swatch 0) does nothing for
    // swatch 1. Item 1's swatch 0 is unlocked with no flag.
    const struct
    {
        int item;
        int flag; // the record's flat index set first, -1 none
        int swatch;
        bool unlocked;
    } cases[] = {
        {1, 9, 3, true}, {1, -1, 3, false}, {1, -1, 0, true}, {0, 9, 3, false},
        {0, 3, 3, true}, {3, 23, 5, true},  {2, 13, 1, true}, {2, 12, 1, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.item) + " " + std::to_string(test.flag) + " " +
                     std::to_string(test.swatch));
        FakeCustomizeWorld world;
        SizeSwatches(world);
        if (test.flag >= 0)
            world.record.UnlockSwatch(test.flag);
        DressItemPalette* palette = MakePalette(engine, world, PaletteTable(test.item, 6, 1));
        EXPECT_EQ(palette->GetSwatchCount(), 6);
        EXPECT_EQ(palette->IsSwatchUnlocked(test.swatch), test.unlocked);
        TSprite* colour = palette->GetSwatchSprite(test.swatch);
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->IsVisible(), test.unlocked);
        // Colour, overlay and glow; a locked swatch has its lock as well, which shows.
        const auto& holder = colour->GetParent()->GetChildren();
        // The fourth child, present only when locked, is the lock, which is why holder.back() is
        // checked below.
        ASSERT_EQ(holder.size(), test.unlocked ? 3u : 4u);
        EXPECT_EQ(colour->GetPosition().x, 5.0f) << "centred in the glow's 40 pixels";
        if (!test.unlocked) {
            EXPECT_TRUE(holder.back()->IsVisible());
            EXPECT_EQ(holder.back()->GetPosition().x, 10.0f);
        }
    }
}

TEST_F(DressItemPaletteTest, ThumbnailsUpToTheDetailLevelAreUnlockedAndTheRestShowTheLock)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    // For the detail item (2), level L unlocks thumbnails 0 to L, capped at the four given, so
    // level 9 gives 4; the dress (1) stays at thumbnail 0 even at level 3.
    const struct
    {
        int item;
        uint16_t level; // raised on the detail item only
        int unlocked;   // thumbnails 0 .. unlocked - 1
    } cases[] = {{2, 0, 1}, {2, 2, 3}, {2, 3, 4}, {2, 9, 4}, {1, 3, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.item) + " level " + std::to_string(test.level));
        FakeCustomizeWorld world;
        world.record.RaiseDressDetail(test.level);
        DressItemPalette* palette = MakePalette(engine, world, PaletteTable(test.item, 2, 4));
        ASSERT_EQ(palette->GetThumbCount(), 4);
        const std::string item = DressItemPalette::kItemNames[test.item];
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const bool unlocked = k < test.unlocked;
            // For item 2 the names run level/customization/texture/jade_detail0 and so on, with
            // the thumbnail under the _thumb suffix; a locked one shows kLockedThumb and has no
            // detail texture.
            const std::string name = "level/customization/texture/" + item + std::to_string(k);
            EXPECT_EQ(palette->IsThumbUnlocked(k), unlocked);
            EXPECT_EQ(palette->GetThumbSprite(k)->GetTexture(),
                      world.GetTexture(
                          (unlocked ? name + "_thumb" : std::string(DressItemPalette::kLockedThumb))
                              .c_str()));
            EXPECT_EQ(palette->GetDetailTexture(k),
                      unlocked ? world.GetTexture(name.c_str()) : nullptr);
            // Every highlight shows the glow made from thumbnail 0, 5 pixels around it.
            EXPECT_EQ(palette->GetThumbHighlight(k)->GetTexture()->GetWidth(), 40 + 2 * 5);
        }
        // The stored choice (0) is chosen and put on her.
        EXPECT_EQ(palette->GetSelectedThumb(), 0);
        EXPECT_TRUE(palette->GetThumbHighlight(0)->IsVisible());
        ExpectAWhiteGlow(*palette->GetThumbHighlight(0)->GetTexture());
        // Loading dresses the heroine exactly once, with the palette's own item.
        ASSERT_EQ(world.dressings.size(), 1u);
        EXPECT_EQ(world.dressings[0].itemId, test.item);
    }
}

TEST_F(DressItemPaletteTest, ClicksChooseUnlockedSwatchesAndThumbnailsButNotTheOnlyOrALockedOne)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    const struct
    {
        int thumbs;
        TVec2 point;
        bool taken;
        int swatch; // chosen afterwards
        int thumb;
        bool dressed; // a sound and a dressing
    } cases[] = {
        {1, ThumbPoint(0), true, 0, 0, false},   // the only thumbnail
        {1, SwatchPoint(1), true, 1, 0, true},   // an unlocked swatch
        {1, SwatchPoint(2), false, 0, 0, false}, // a locked one
        {3, ThumbPoint(1), true, 0, 1, true},    // an unlocked thumbnail
        {3, ThumbPoint(2), true, 0, 0, false},   // a locked one takes the click
        {3, TVec2(5.0f, 5.0f), false, 0, 0, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.thumbs) + " at " + std::to_string(test.point.x));
        FakeCustomizeWorld world;
        SizeSwatches(world);
        // Flag 13 unlocks item 2's swatch 1 and level 1 unlocks thumbnails 0 and 1, so swatch 2
        // and, where three are given, thumbnail 2 stay locked.
        world.record.UnlockSwatch(2 * 6 + 1);
        world.record.RaiseDressDetail(1);
        DressItemPalette* palette = MakePalette(engine, world, PaletteTable(2, 3, test.thumbs));
        // Loading already dressed her once; clearing leaves only what the click itself causes.
        world.dressings.clear();
        // A locked thumbnail takes the click but changes nothing; a locked swatch or a point
        // outside the palette is refused; the only thumbnail, already chosen, is taken silently.
        EXPECT_EQ(palette->DispatchMouseDown(test.point), test.taken);
        EXPECT_EQ(palette->GetSelectedSwatch(), test.swatch);
        EXPECT_EQ(palette->GetSelectedThumb(), test.thumb);
        EXPECT_EQ(world.sounds.size(), test.dressed ? 1u : 0u);
        EXPECT_EQ(world.dressings.size(), test.dressed ? 1u : 0u);
        if (test.dressed) {
            EXPECT_EQ(world.sounds[0], DressItemPalette::kSelectSound);
        }
    }
}

TEST_F(DressItemPaletteTest, AOnePixelVariantHidesTheSwatchesAndAWiderOneShowsThemAgain)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    FakeCustomizeWorld world;
    SizeSwatches(world);
    // Variant 1 of the detail is one pixel wide; variant 0 keeps the default 40.
    world.sizes["level/customization/texture/jade_detail1"] = {1, 1};
    world.record.UnlockSwatch(2 * 6 + 1);
    world.record.RaiseDressDetail(1);
    DressItemPalette* palette = MakePalette(engine, world, PaletteTable(2, 3, 2));
    // Choosing swatch 1 first lets the second step show that the choice survived while the
    // swatches were hidden.
    ASSERT_TRUE(palette->DispatchMouseDown(SwatchPoint(1)));
    const struct
    {
        int thumb;
        std::array<bool, 3> shown;
        std::array<bool, 3> glowing;
    } steps[] = {
        {1, {false, false, false}, {false, false, false}},
        {0, {true, true, false}, {false, true, false}},
    };
    // With the one-pixel variant every swatch and glow hides. Back on variant 0, swatches 0 and 1
    // show, locked swatch 2 stays hidden, and only the chosen swatch 1 glows.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.thumb);
        ASSERT_TRUE(palette->DispatchMouseDown(ThumbPoint(step.thumb)));
        EXPECT_EQ(palette->GetSelectedThumb(), step.thumb);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(palette->GetSwatchSprite(i)->IsVisible(), step.shown[i]) << i;
            EXPECT_EQ(palette->GetSwatchGlow(i)->IsVisible(), step.glowing[i]) << i;
        }
        EXPECT_EQ(world.dressings.back().texture->GetWidth(), step.thumb == 1 ? 1 : 40);
    }
    // Nothing worn takes no colour: the hidden swatches take no clicks.
    ASSERT_TRUE(palette->DispatchMouseDown(ThumbPoint(1)));
    EXPECT_FALSE(palette->DispatchMouseDown(SwatchPoint(0)));
    EXPECT_EQ(palette->GetSelectedSwatch(), 1);
}

TEST_F(DressItemPaletteTest, TheRecolouredVariantIsEachPixelThroughTheSwatchMatrix)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    using Colour = std::array<float, 4>; // r, g, b, a of the variant's pixel
    // Saturation 0 turns each pixel into its luminance, with these weights for red, green and
    // blue, and keeps alpha.
    const auto grey = [](const Colour& c) {
        const float y = 0.212671f * c[0] + 0.71516f * c[1] + 0.072169f * c[2];
        return Colour{y, y, y, c[3]};
    };
    const struct
    {
        const char* matrix;
        bool selectSwatch;
        std::function<Colour(const Colour&)> expected;
    } cases[] = {
        {"{}", true, [](const Colour& c) { return c; }},
        {"{burn = 0.2}", true,
         [](const Colour& c) {
             // A burn of 0.2 adds 0.2 * 255 = 51 to each colour channel; a channel of 230 reaches
             // 281 and is compared after clamping to 255.
             return Colour{c[0] + 51, c[1] + 51, c[2] + 51, c[3]};
         }},
        {"{saturation = 0}", true, grey},
        // No swatch chosen: the variant as it is.
        {"{saturation = 0}", false, [](const Colour& c) { return c; }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.matrix) + (test.selectSwatch ? "" : " unchosen"));
        FakeCustomizeWorld world;
        SizeSwatches(world);
        // The fake world fills this 13 by 9 variant with Pattern(x, y), so every expected pixel
        // follows from its position.
        world.sizes["level/customization/texture/jade_dress0"] = {13, 9};
        if (!test.selectSwatch)
            world.record.SetSwatchChoice(DressPart::Dress, 7);
        DressItemPalette* palette = MakePalette(engine, world, PaletteTable(1, 2, 1, test.matrix));
        EXPECT_EQ(palette->GetSelectedSwatch(), test.selectSwatch ? 0 : -1);
        const std::shared_ptr<TTexture> result = palette->BuildRecolouredTexture();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->GetWidth(), 13);
        ASSERT_EQ(result->GetHeight(), 9);
        EXPECT_EQ(world.dressings.back().itemId, 1);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 13; ++x) {
                const uint32_t source = FakeCustomizeWorld::Pattern(x, y);
                const Colour in{static_cast<float>((source >> 16) & 0xff),
                                static_cast<float>((source >> 8) & 0xff),
                                static_cast<float>(source & 0xff),
                                static_cast<float>(source >> 24)};
                const Colour want = test.expected(in);
                const uint32_t got = PixelAt(result, x, y);
                // Red, green, blue and alpha sit at these shifts; each expectation is clamped to 0
                // to 255 and may be off by 1.
                const int shifts[] = {16, 8, 0, 24};
                for (int c = 0; c < 4; ++c) {
                    const float clamped = std::clamp(want[static_cast<size_t>(c)], 0.0f, 255.0f);
                    EXPECT_NEAR(static_cast<float>((got >> shifts[c]) & 0xff), clamped, 1.0f)
                        << x << "," << y << " channel " << c;
                }
            }
        }
    }
}

TEST_F(DressItemPaletteTest, StoreChoiceWritesTheChosenSwatchThumbnailAndMatrixIntoTheRecord)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    FakeCustomizeWorld world;
    SizeSwatches(world);
    // Flag 1 * 6 + 2 = 8 unlocks the dress's swatch 2, so the click below is taken.
    world.record.UnlockSwatch(1 * 6 + 2);
    DressItemPalette* palette = MakePalette(engine, world, PaletteTable(1, 3, 1, "{burn = 0.2}"));
    ASSERT_TRUE(palette->DispatchMouseDown(SwatchPoint(2)));
    palette->StoreChoice();
    const std::vector<uint8_t> bytes = world.record.ToBytes();
    // Record words are two bytes, low byte first.
    const auto word = [&bytes](size_t offset) {
        return static_cast<int>(bytes[offset] | (bytes[offset + 1] << 8));
    };
    // For part p the swatch word sits at 1004 + 2p and the variant word at 996 + 2p; for the dress
    // (1) these are bytes 1006 and 998.
    EXPECT_EQ(word(1004 + 2 * 1), 2) << "the dress's swatch";
    EXPECT_EQ(word(996 + 2 * 1), 0) << "the dress's variant";
    // Row 0 of the dress's matrix: 1, 0, 0, 0, then the burn's 51.
    const size_t matrix = 476 + 116 * 1 + 4;
    // Each part's colour block is 116 bytes long from byte 476, and its matrix starts 4 bytes in,
    // so the dress's row 0 is five floats from byte 596.
    const float expected[] = {1.0f, 0.0f, 0.0f, 0.0f, 51.0f};
    for (size_t i = 0; i < 5; ++i) {
        float value = 0.0f;
        std::memcpy(&value, &bytes[matrix + 4 * i], 4);
        EXPECT_NEAR(value, expected[i], 0.001f) << i;
    }
    // The other items are as they were.
    EXPECT_EQ(world.record.GetSwatchChoice(DressPart::Legs), 0);
    // The legs keep their default swatch and colour data, so StoreChoice wrote only the dress's
    // part.
    EXPECT_EQ(*world.record.GetColorData(DressPart::Legs), YOLT::Core::CustomColorData());
}

TEST_F(DressItemPaletteTest, AnItemIdOutsideTheFourIsRefusedAndLeavesTheRecordAlone)
{
    TEngineFixture engine;
    ASSERT_TRUE(engine.Start());
    // Ids -1, 4 and 1000 fall outside 0 to 3: no swatches or thumbnails load, no click is taken,
    // nothing is dressed, and the record stays equal to a fresh one.
    for (const int id : {-1, 4, 1000}) {
        SCOPED_TRACE(id);
        FakeCustomizeWorld world;
        DressItemPalette* palette = MakePalette(engine, world, PaletteTable(id, 3, 2));
        EXPECT_FALSE(palette->HasValidItem());
        EXPECT_EQ(palette->GetSwatchCount(), 0);
        EXPECT_EQ(palette->GetThumbCount(), 0);
        EXPECT_FALSE(palette->DispatchMouseDown(ThumbPoint(0)));
        palette->StoreChoice();
        EXPECT_EQ(world.record, GameUserData());
        EXPECT_TRUE(world.dressings.empty());
    }
}

TEST_F(DressItemPaletteTest, TheBaseNameRunsFromTheLastSlashToTheFirstDotAndKeeps29Characters)
{
    const struct
    {
        const char* key;
        const char* name;
    } cases[] = {
        {"level/customization/texture/jade_dress0.png.", "jade_dress0"},
        {"jade_detail2.png.", "jade_detail2"},
        {"a/b.c/jade_shoes1.png.mask", "jade_shoes1"},
        {"level/customization/texture/noextension", "noextension"},
        {".", ""},
        {"", ""},
        {"x/abcdefghijklmnopqrstuvwxyz0123456789.png.", "abcdefghijklmnopqrstuvwxyz012"},
    };
    // The dot in b.c comes before the last slash and is ignored; a name with no dot runs to the
    // end; the long name keeps its first 29 characters, a to z then 012.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        EXPECT_STREQ(DressItemPalette::BaseNameOf(test.key).CStr(), test.name);
    }
}

} // namespace CustomizationTesting::DressItemPaletteTestCases
