// The flow test minigame played headless by its player on a game session, started as a
// developer starts it ("options=activity=FlowMiniGame&number=1", in the flow test's
// content, test-content/flow): the loading window, the story answered, the ready
// message, the player's presses until the expert mark ends the play (a slow player's
// until the countdown does), time up and the results with the score the player read;
// their OK ends the minigame, and the front screen it opened over (the test menu) is on
// top again. A player of other activities is not handed it.

#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/widgets/YoltText.h"
#include "tests/game/core/windows/flow/FlowPlayer.h"
#include "tests/game/core/windows/flow/FlowTypes.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::Testing::FlowPlayer;
using YOLT::Core::Testing::FlowStats;
using YOLT::Velmora::ActivityResult;
using YOLT::Velmora::GameSession;
using YOLT::Velmora::MiniGameDriver;

constexpr int kMostUpdates = 60 * 1000 / GameSession::kStepMs;

GameSession::Options FlowOptions()
{
    GameSession::Options options;
    options.content = VELMORA_FLOW_CONTENT;
    options.switches = "options=activity=FlowMiniGame&number=1";
    // Every area of the game, and the flow fixture's own types above them.
    options.areas.push_back(YOLT::Core::Testing::RegisterFlowTypes);
    return options;
}

bool IsMenuBack()
{
    YOLT::Core::ActivityManager* activities = GameSession::GetActivities();
    return activities != nullptr && activities->GetCurrentActivity() == nullptr &&
           GameSession::FindShownOnTop("btnPlay") != nullptr;
}

TEST(FlowMiniGamePlay, TheDeveloperStartedMinigameIsPlayedToItsResultsAndTheMenuFollows)
{
    const struct
    {
        bool slow;
        bool endsEarly; // at the expert mark, not when the countdown runs out
    } cases[] = {{false, true}, {true, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.slow ? "slow player" : "full player");
        GameSession session;
        std::string error;
        ASSERT_TRUE(session.Start(FlowOptions(), error)) << error;
        FlowPlayer player;
        player.SetSlow(test.slow);
        const ActivityResult result = MiniGameDriver(session, player).Play();

        ASSERT_TRUE(result.finished) << result.error;
        EXPECT_EQ(result.minimumScore, 5.0f);
        EXPECT_EQ(result.expertScore, 20.0f);
        EXPECT_EQ(result.score, static_cast<float>(player.GetPresses()));
        if (test.endsEarly) {
            EXPECT_EQ(result.score, result.expertScore);
        } else {
            // One press every two seconds of a twelve-second countdown.
            EXPECT_GE(result.score, result.minimumScore);
            EXPECT_LT(result.score, result.expertScore);
        }
        // The results window shows what the player read.
        TModalWindow* results = GameSession::GetTopModal();
        ASSERT_NE(results, nullptr);
        const auto* line = results->FindChild<YOLT::Core::YoltText>(FlowStats::kScoreLine);
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(
            line->GetFullText().CStr(),
            ("Score " + std::to_string(static_cast<int>(result.score)) + "   (goal 5, expert 20)")
                .c_str());

        // OK ends the minigame; the developer start opened it over the front screen.
        TWindow* ok = GameSession::FindShownOnTop("btnOk");
        ASSERT_NE(ok, nullptr);
        session.Click(*ok);
        bool back = false;
        for (int update = 0; update < kMostUpdates && !back; ++update)
            back = session.Update() && IsMenuBack();
        EXPECT_TRUE(back) << "the test menu is on top again with no activity running";
        session.Stop();
    }
}

// A player of other activities is not handed the minigame: it does not begin, and the
// result says why.
TEST(FlowMiniGamePlay, APlayerOfOtherActivitiesIsNotHandedTheMinigame)
{
    class OtherPlayer final : public YOLT::Velmora::ActivityPlayer
    {
    public:
        bool Accepts(const YOLT::Core::ActivityInfo&) const override { return false; }
        void Begin(GameSession&) override { ++begun; }
        bool Turn(GameSession&, int64_t) override { return false; }
        ActivityResult Result() const override { return ActivityResult{}; }
        int begun = 0;
    };
    GameSession session;
    std::string error;
    ASSERT_TRUE(session.Start(FlowOptions(), error)) << error;
    OtherPlayer player;
    const ActivityResult result = MiniGameDriver(session, player).Play();
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.error, "the player does not play \"FlowMiniGame\"");
    EXPECT_EQ(player.begun, 0);
}

} // namespace
