#include "tests/game/spa/support/SpaHarness.h"

#include "engine/graphics/sprite/TSprite.h"
#include "engine/ui/window/TPoint.h"
#include "game/core/activity/SandClock.h"
#include "game/core/entity/Entity.h"
#include "game/core/game/BaseGame.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/engine/EngineStateTest.h"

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
    EXPECT_EQ(Core::BaseGame::Instance(), nullptr);
}

TEST_F(SpaHarnessTest, TheTraceNamesTimeMessageSenderAndReceiver)
{
    SpaHarness harness;
    ASSERT_TRUE(harness.Start());
    BaseLevel* level = harness.StartLevel("garden", 1);
    ASSERT_NE(level, nullptr);
    Core::Entity& receiver = level->GetMainLayer();
    level->GetDispatcher().DispatchMsg(0, level, &receiver, 7);
    level->GetDispatcher().DispatchMsg(16, nullptr, &receiver, 8);
    harness.RunUpdates(4);
    ASSERT_EQ(harness.GetTrace().size(), 2u);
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
    recorder->SetPosition(TVec3(250, 310, 0));
    level->AddEntity(std::move(owned));
    harness.RunUpdates(2);
    harness.Click(*recorder);
    EXPECT_EQ(recorder->presses, (std::vector<std::string>{"down 250,310", "up 250,310"}));
}

TEST_F(SpaHarnessTest, TheSameSeedGivesTheSameEntryDraws)
{
    std::vector<TVec3> runs[2];
    for (auto& draws : runs) {
        SpaHarness harness;
        ASSERT_TRUE(harness.Start(SpaHarness::Options{7}));
        BaseLevel* level = harness.StartLevel("garden", 0);
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < 8; ++i)
            draws.push_back(level->GetRandomEntryPosition());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
} // namespace YOLT::Velmora
