/*
 * Exercises the harness end to end on the spa's fixture content, each test with its own harness
 * inside EngineStateTest. The tests run a level that only loads for a thousand updates, read trace
 * lines, and click an entity at its world position. They also repeat seeded entry draws, check the
 * game's own start-up, switch the trace off, and stop one harness while another plays. Trace
 * checks post telegrams straight to the level's dispatcher and step until they are delivered.
 */
#include "tests/game/spa/support/SpaHarness.h"

#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/activity/SandClock.h"
#include "game/core/ai/MessageDispatcher.h"
#include "game/core/data/UserManager.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

using SpaHarnessTest = EngineStateTest;

TEST_F(SpaHarnessTest, ALevelThatOnlyLoadsRunsAThousandUpdatesAndEndsCleanly)
{
    SpaHarness harness;
    ASSERT_TRUE(harness.Start());
    BaseLevel* level = harness.StartLevel("garden", 1); // 60 s
    ASSERT_NE(level, nullptr);
    harness.RunUpdates(1000);
    EXPECT_EQ(harness.GetUpdateCount(), 1000);
    EXPECT_EQ(harness.GetLevel(), level);
    EXPECT_FALSE(level->IsFinished());
    // The day's clock starts on its first update: 999 updates of 8 ms later the countdown
    // lost 7 whole seconds of its 60.
    EXPECT_EQ(level->GetRemaining(), 53);
    // Nothing in the spa sends telegrams yet.
    EXPECT_TRUE(harness.GetTrace().empty());
    harness.Click(level->GetTopLayer());
    harness.RunUpdates(1);
    harness.Stop();
    // Stop ends the game object along with the session, so no instance remains.
    EXPECT_EQ(Core::BaseGame::Instance(), nullptr);
}

TEST_F(SpaHarnessTest, TheTraceNamesTimeMessageSenderAndReceiver)
{
    SpaHarness harness;
    ASSERT_TRUE(harness.Start());
    BaseLevel* level = harness.StartLevel("garden", 1);
    ASSERT_NE(level, nullptr);
    Core::Entity& receiver = level->GetMainLayer();
    // The first telegram has delay 0 and the level as sender; the second has delay 16 and no
    // sender.
    level->GetDispatcher().DispatchMsg(0, level, &receiver, 7);
    level->GetDispatcher().DispatchMsg(16, nullptr, &receiver, 8);
    // Four updates of 8 ms are 32 ms, past the 16 ms delay, so both telegrams are delivered.
    harness.RunUpdates(4);
    ASSERT_EQ(harness.GetTrace().size(), 2u);
    // Cutting at the first space drops the delivery time. What is left is the number 7 (a plain
    // Entity has no enum), then the sender class, then the receiver class.
    EXPECT_EQ(harness.GetTrace()[0].substr(harness.GetTrace()[0].find(' ')), " 7 BaseLevel Entity");
    EXPECT_EQ(harness.GetTrace()[1].substr(harness.GetTrace()[1].find(' ')), " 8 - Entity");
}

// An entity of the main layer that records the presses it is handed.
class PressRecorder : public Core::Entity
{
public:
    PressRecorder() : Entity(TSprite::Create(0)) {}
    bool OnMouseDown(const TVec2& point) override
    {
        presses.push_back("down " + Where(point));
        return true;
    }
    bool OnMouseUp(const TVec2& point) override
    {
        presses.push_back("up " + Where(point));
        return true;
    }
    static std::string Where(const TVec2& point)
    {
        // Coordinates are truncated to whole numbers so they can be compared as text.
        return std::to_string(static_cast<int>(point.x)) + "," +
               std::to_string(static_cast<int>(point.y));
    }

    std::vector<std::string> presses;
};

TEST_F(SpaHarnessTest, ClicksReachTheEntityAtItsScreenPosition)
{
    SpaHarness harness;
    ASSERT_TRUE(harness.Start());
    BaseLevel* level = harness.StartLevel("garden", 1);
    ASSERT_NE(level, nullptr);
    auto owned = std::make_unique<PressRecorder>();
    PressRecorder* recorder = owned.get();
    // ScreenPoint is the world position, so the presses are expected at 250,310.
    recorder->SetPosition(TVec3(250, 310, 0));
    level->AddEntity(std::move(owned));
    harness.RunUpdates(2);
    harness.Click(*recorder);
    EXPECT_EQ(recorder->presses, (std::vector<std::string>{"down 250,310", "up 250,310"}));
}

TEST_F(SpaHarnessTest, TheSameSeedGivesTheSameEntryDraws)
{
    // Each run builds and stops its own harness, so the second run starts from the same reset
    // state with seed 7.
    std::vector<TVec3> runs[2];
    for (auto& draws : runs) {
        SpaHarness harness;
        // Options{7} sets the first member, seed, and leaves the others at their defaults.
        ASSERT_TRUE(harness.Start(SpaHarness::Options{7}));
        BaseLevel* level = harness.StartLevel("garden", 0);
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < 8; ++i)
            draws.push_back(level->GetRandomEntryPosition());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// The game starts as its own start-up starts it: the start-up's dialog flow ran, and the
// session's player is the current one.
TEST_F(SpaHarnessTest, TheGameStartsThroughItsOwnStartUp)
{
    SpaHarness harness;
    ASSERT_TRUE(harness.Start());
    EXPECT_TRUE(harness.Engine().Windows().HasDialogFlow());
    EXPECT_EQ(Core::UserManager::Instance().GetCurrentUser(), TString("player"));
    harness.Stop();
    EXPECT_EQ(Core::BaseGame::Instance(), nullptr);
}

TEST_F(SpaHarnessTest, TheTelegramTraceIsAnOption)
{
    const struct
    {
        bool trace;
        size_t lines;
    } cases[] = {{true, 1u}, {false, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace ? "traced" : "not traced");
        SpaHarness::Options options;
        options.trace = c.trace;
        SpaHarness harness;
        ASSERT_TRUE(harness.Start(options));
        BaseLevel* level = harness.StartLevel("garden", 1);
        ASSERT_NE(level, nullptr);
        level->GetDispatcher().DispatchMsg(0, level, &level->GetMainLayer(), 7);
        // Two updates, 16 ms, are enough to deliver a delay-0 telegram.
        harness.RunUpdates(2);
        EXPECT_EQ(harness.GetTrace().size(), c.lines);
    }
}

// A harness that stopped, stopped again and went while another one plays leaves that
// one's game as it is.
TEST_F(SpaHarnessTest, AStoppedHarnessLeavesTheNextOnesGameAlone)
{
    auto first = std::make_unique<SpaHarness>();
    ASSERT_TRUE(first->Start());
    first->Stop();
    SpaHarness second;
    ASSERT_TRUE(second.Start());
    // first is already stopped, so this Stop, and the one in its destructor, return early without
    // resetting the second harness's game.
    first->Stop();
    first.reset();
    EXPECT_NE(Core::BaseGame::Instance(), nullptr);
    // The second game still starts levels after the first harness has been destroyed.
    EXPECT_NE(second.StartLevel("garden", 1), nullptr);
}

} // namespace
} // namespace YOLT::Velmora
