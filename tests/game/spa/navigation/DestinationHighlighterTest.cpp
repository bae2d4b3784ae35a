// The numbers over a walker's queued stations, on the in-process engine with an overlay
// picture and the number font from the widget tests' content; the stations are plain
// entities with sprites, named by the destinations' ids.

#include "game/spa/navigation/DestinationHighlighter.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "game/core/entity/Entity.h"
#include "game/core/entity/MovableEntity.h"
#include "game/core/graphics/SpriteBuilders.h"
#include "game/spa/navigation/DestinationQueue.h"
#include "tests/game/core/graphics/TexturePixels.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Core::Entity;
using Core::GameValue;

// Copied from the widget tests' content in SetUp; the numbers are drawn on copies of this picture.
constexpr const char* kHighlightOverlay = "common/gui/button_up.png";
// Far off every station, so a number still here after Draw was not placed.
const TVec2 kUnplaced(-999.0f, -999.0f);

class Walker : public Core::MovableEntity
{
public:
    // Only the queue's owner; its sprite is made without a texture.
    Walker() : MovableEntity(TSprite::Create(0)) {}
};

// A station: an entity at (x, y) whose sprite shows a texture width pixels wide (no
// sprite for width 0).
std::unique_ptr<Entity> MakeStation(float x, float y, int width)
{
    // The texture is 4 pixels high and opaque grey; only its width matters to where a number goes.
    auto station = std::make_unique<Entity>(
        width > 0 ? TSprite::Create(0, MakeFilledTexture(width, 4, 0xFF808080u)) : nullptr);
    station->SetPosition(TVec3(x, y, 1.0f));
    return station;
}

class DestinationHighlighterTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        // Both files must be in the fixture's assets before Start; copy_file fails if a target
        // already exists.
        for (const char* name : {kHighlightOverlay, Core::kNumberFont}) {
            const std::filesystem::path target = mEngine.Folder() / "assets" / name;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(
                std::filesystem::path(VELMORA_WIDGET_CONTENT "/assets") / name, target);
        }
        ASSERT_TRUE(mEngine.Start());
    }

    // Moves every number away, draws, and answers where each number went (kUnplaced for
    // the numbers not drawn).
    static std::vector<TVec2> DrawnPositions(DestinationHighlighter& highlighter)
    {
        // GetNumberSprite returns the highlighter's own sprites, so positions set here are the
        // ones Draw moves.
        for (int number = 1; number <= DestinationHighlighter::kNumberCount; ++number)
            highlighter.GetNumberSprite(number)->SetPosition(kUnplaced);
        highlighter.Draw(DrawState());
        std::vector<TVec2> positions;
        for (int number = 1; number <= DestinationHighlighter::kNumberCount; ++number)
            positions.push_back(highlighter.GetNumberSprite(number)->GetPosition());
        return positions;
    }

    TEngineFixture mEngine;
    Walker mWalker;
    // Declared after mWalker, so the walker exists when the queue is built from it.
    DestinationQueue mQueue{mWalker, nullptr};
};

TEST_F(DestinationHighlighterTest, NumbersFollowTheQueueOverTheStations)
{
    struct Case
    {
        const char* name;
        // Per destination: the station's texture width, or -1 for a plain place.
        std::vector<int> queue;
        // Per number 1..10: the station index it stands over, or -1 when not drawn.
        std::vector<int> expected;
    };
    // In the second case the plain place (-1) is queued without an object, so number 2 is skipped
    // and numbers 3 and 4 keep their indexes; the station of width 0 has no sprite yet still gets
    // number 4, at its own x. The third case has eleven stations and only ten numbers.
    const std::vector<Case> cases = {
        {"empty queue", {}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"a plain place uses up its number",
         {30, -1, 31, 0},
         {0, -1, 2, 3, -1, -1, -1, -1, -1, -1}},
        {"an eleventh station gets no number",
         {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::unique_ptr<Entity>> stations;
        mQueue.ClearDestinations();
        for (size_t index = 0; index < test.queue.size(); ++index) {
            // Stations 50 apart, each one pixel lower, so every number's expected position is
            // distinct.
            const float x = 100.0f + 50.0f * static_cast<float>(index);
            const float y = 20.0f + static_cast<float>(index);
            // A plain place still gets an entity, without sprite, so station indexes line up with
            // queue indexes.
            stations.push_back(MakeStation(x, y, std::max(test.queue[index], 0)));
            // The destination point is 40 below the station, so a number at the station's position
            // shows it follows the station, not the point.
            mQueue.GetOrAddDestination(
                test.queue[index] < 0 ? GameValue(0) : GameValue::Object(stations.back().get()),
                TVec3(x, y + 40.0f, 1.0f));
        }
        DestinationHighlighter highlighter(mQueue, kHighlightOverlay);
        const std::vector<TVec2> drawn = DrawnPositions(highlighter);
        for (int number = 1; number <= DestinationHighlighter::kNumberCount; ++number) {
            SCOPED_TRACE("number " + std::to_string(number));
            const int station = test.expected[number - 1];
            TVec2 want = kUnplaced;
            if (station >= 0) {
                const TVec3 at = stations[station]->GetPosition();
                // A number sits a third of the texture width right of the station, in integer
                // division: 30 and 31 both give 10, width 0 gives 0.
                want = TVec2(at.x + static_cast<float>(test.queue[station] / 3), at.y);
            }
            EXPECT_FLOAT_EQ(drawn[number - 1].x, want.x);
            EXPECT_FLOAT_EQ(drawn[number - 1].y, want.y);
        }
    }
}

TEST_F(DestinationHighlighterTest, TheNumbersAreBlackCopiesOfTheOverlay)
{
    const std::shared_ptr<TTexture> overlay = TTexture::Get(kHighlightOverlay);
    ASSERT_NE(overlay, nullptr);
    DestinationHighlighter highlighter(mQueue, kHighlightOverlay);
    // Numbers run from 1 to kNumberCount; 0 and 11 give no sprite.
    EXPECT_EQ(highlighter.GetNumberSprite(0), nullptr);
    EXPECT_EQ(highlighter.GetNumberSprite(11), nullptr);
    std::vector<std::vector<uint32_t>> pictures;
    for (int number = 1; number <= DestinationHighlighter::kNumberCount; ++number) {
        const std::shared_ptr<TSprite> sprite = highlighter.GetNumberSprite(number);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetTexture(), nullptr);
        // Each number has its own texture, not the shared overlay.
        EXPECT_NE(sprite->GetTexture(), overlay);
        pictures.push_back(ReadPixels(*sprite->GetTexture()));
        EXPECT_GT(std::count(pictures.back().begin(), pictures.back().end(), 0xFF000000u), 10)
            << "number " << number << " is written in black";
    }
    // Pairwise, so no two numbers share a picture.
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a], pictures[b]) << "numbers " << a + 1 << " and " << b + 1;
}

TEST_F(DestinationHighlighterTest, WithoutTheOverlayNothingIsDrawn)
{
    const auto station = MakeStation(10, 10, 30);
    mQueue.GetOrAddDestination(GameValue::Object(station.get()), TVec3(0, 0, 1));
    // A missing picture: no number sprites, Draw still runs, and the log names the path.
    DestinationHighlighter highlighter(mQueue, "common/gui/missing.png");
    EXPECT_EQ(highlighter.GetNumberSprite(1), nullptr);
    highlighter.Draw(DrawState());
    EXPECT_NE(mEngine.Log().find("numbered sprite: no picture common/gui/missing.png"),
              std::string::npos);
}

TEST_F(DestinationHighlighterTest, ARestoreRebuildsTheNumbersUntilTheHighlighterIsGone)
{
    const auto station = MakeStation(60, 30, 30);
    mQueue.GetOrAddDestination(GameValue::Object(station.get()), TVec3(0, 0, 1));
    auto highlighter = std::make_unique<DestinationHighlighter>(mQueue, kHighlightOverlay);
    const std::shared_ptr<TSprite> before = highlighter->GetNumberSprite(1);
    // Restoring surfaces replaces the number sprites, so the one read before is stale.
    mEngine.Platform().SetDisplay(80, 60, false); // the display restores its surfaces
    const std::shared_ptr<TSprite> after = highlighter->GetNumberSprite(1);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "built anew";
    // Station at 60 with width 30: 60 + 30 / 3 = 70.
    EXPECT_EQ(DrawnPositions(*highlighter)[0].x, 70.0f);

    // After the highlighter is destroyed, a second display change and a step must run without it.
    highlighter.reset();
    mEngine.Platform().SetDisplay(100, 80, false); // no task of the highlighter is left
    mEngine.Step(16);
}

} // namespace
} // namespace YOLT::Velmora
