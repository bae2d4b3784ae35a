// The self-closing message and the results window base on the activity tests' scene: the
// count-down, any key, and a minigame's
// results handed to its results window.

#include "game/core/windows/WndMessage.h"

#include "game/core/windows/WndBlinkingText.h"
#include "game/core/windows/WndEndOfGameStats.h"
#include "game/core/windows/WndYolt.h"
#include "tests/game/core/activity/ActivityTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;
using YOLT::Core::Testing::TestMiniGame;

// A results window that records what the minigame handed it.
class RecordingStats final : public WndEndOfGameStats
{
public:
    // Factory registered under RecordingStats, so the dialog script can create this window.
    static std::unique_ptr<TWindow> Create() { return std::make_unique<RecordingStats>(); }
    // Records its arguments and reports success. The fields are static so the test can read them
    // without finding the window.
    bool FillStats(BaseMiniGame& minigame, int32_t& rank, float& value) override
    {
        filledBy = &minigame;
        filledRank = rank;
        filledValue = value;
        return true;
    }
    // filledBy is reset before ShowResults. filledRank and filledValue start at values a real
    // result would replace.
    static inline BaseMiniGame* filledBy = nullptr;
    static inline int32_t filledRank = -99;
    static inline float filledValue = 0.0f;
};

class WndMessageOnEngine : public ActivityScene
{
protected:
    void SetUp() override
    {
        // msgdefault gives no countDown and closes after the default 1000 ms. msgkeep sets 2500 ms
        // with resetTimer 0. The notice is a blinking text and takes 3000 ms.
        mEngine.WriteContent("scripts/windows/msgdefault.lua",
                             "MakeDialog { WndMessage { name = 'msg', w = 10, h = 10 } }");
        mEngine.WriteContent("scripts/windows/msgkeep.lua",
                             "MakeDialog { WndMessage { name = 'msg', w = 10, h = 10, "
                             "countDown = 2500, resetTimer = 0 } }");
        mEngine.WriteContent("scripts/windows/notice.lua",
                             "MakeDialog { WndBlinkingText { name = 'notice', w = 10, h = 10 } }");
        mEngine.WriteContent("scripts/windows/recordingstats.lua",
                             "MakeDialog { RecordingStats { name = 'WndEndOfGameStats', "
                             "w = 10, h = 10 } }");
        ActivityScene::SetUp();
        Windows().RegisterWindowType("WndMessage", &WndMessage::Create);
        Windows().RegisterWindowType("RecordingStats", &RecordingStats::Create);
        Windows().RegisterWindowType("WndBlinkingText", &WndBlinkingText::Create);
    }

    // Opens script as a dialog; the steps of kStep until it has closed.
    int OpenAndTimeClose(const char* script)
    {
        // Opens the script as a dialog over the current top modal, then counts 100 ms steps until
        // that modal is on top again. The count is capped at 1000 steps so a dialog that never
        // closes still ends the loop.
        TModalWindow* below = Windows().GetTopModal();
        const std::string open = std::string("DoModal('scripts/windows/") + script + "')";
        Windows().RunScriptString(below, open.c_str());
        EXPECT_NE(Windows().GetTopModal(), below);
        int steps = 0;
        while (Windows().GetTopModal() != below && steps < 1000) {
            mEngine.Step(kStep);
            ++steps;
        }
        return steps;
    }

    static constexpr int kStep = 100;
};

TEST_F(WndMessageOnEngine, MessagesAndNoticesCloseAfterTheirTime)
{
    struct TCase
    {
        const char* script;
        int closeMs;
    };
    // Each time must fall between closeMs and closeMs plus two steps. For example, 1000 ms means
    // 10 to 12 steps.
    const TCase cases[] = {{"msgdefault.lua", 1000}, {"msgkeep.lua", 2500}, {"notice.lua", 3000}};
    for (const TCase& test : cases) {
        // Each case runs inside its own started activity, which is popped afterwards.
        BaseActivity* activity = Manager().StartActivity("TestActivity", 0, nullptr);
        ASSERT_NE(activity, nullptr);
        const int steps = OpenAndTimeClose(test.script);
        EXPECT_GE(steps * kStep, test.closeMs) << test.script;
        EXPECT_LE(steps * kStep, test.closeMs + 2 * kStep) << test.script;
        Manager().PopActivity();
    }
}

TEST_F(WndMessageOnEngine, AnyKeyClosesItAtOnce)
{
    TModalWindow* below = Windows().GetTopModal();
    Windows().RunScriptString(below, "DoModal('scripts/windows/msgdefault.lua')");
    auto* message = Windows().GetTopModal()->FindChild<WndMessage>("msg");
    ASSERT_NE(message, nullptr);
    // A key press is handled at once, and one 16 ms step later the dialog has gone.
    EXPECT_TRUE(message->OnKeyDown('x', 0));
    mEngine.Step(16);
    EXPECT_EQ(Windows().GetTopModal(), below);
}

TEST_F(WndMessageOnEngine, AMiniGamesResultsGoToItsResultsWindow)
{
    auto* minigame = KindCast<TestMiniGame>(Manager().StartActivity("TestMiniGame", 0, nullptr));
    ASSERT_NE(minigame, nullptr);
    // Pointing statsScript at recordingstats.lua makes ShowResults open the recording window.
    minigame->statsScript = "recordingstats.lua";
    RecordingStats::filledBy = nullptr;
    minigame->ShowResults();
    EXPECT_EQ(RecordingStats::filledBy, minigame);
    EXPECT_FLOAT_EQ(RecordingStats::filledValue, 1.0f) << "the value StoreResult gave";
    // ShowResults stored one result, and its rank is the one handed to FillStats.
    ASSERT_EQ(minigame->stored.size(), 1u);
    EXPECT_EQ(RecordingStats::filledRank, minigame->stored[0]);
}

TEST(WndYoltIdentity, ItIsAWindowOfItsOwnClass)
{
    std::unique_ptr<TWindow> window = WndYolt::Create();
    EXPECT_STREQ(window->GetClassName(), "WndYolt");
    EXPECT_NE(KindCast<WndYolt>(window.get()), nullptr);
    EXPECT_EQ(KindCast<WndEndOfGameStats>(window.get()), nullptr);
}

} // namespace
