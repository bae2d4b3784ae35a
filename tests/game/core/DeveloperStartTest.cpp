// The developer's settings that start a spa day or any activity straight away (level and
// day, given as "options=level=spa3&day=2", or activity and number, given as
// "options=activity=spa3&number=2"), with the game's own content: the activity named
// starts through the loading window, with the spa's common assets for a level and
// without them for a minigame; a key the catalogue does not know, or a day or number
// that is none, is logged and the main menu opens; without the settings nothing is said.

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/areas/GameAreas.h"
#include "game/core/GameStartup.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseActivity.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/AssetMapStack.h"
#include "game/core/game/BaseGame.h"
#include "game/shell/ShellTypes.h"
#include "tests/engine/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using YOLT::Core::ActivityManager;
using YOLT::Core::BaseActivity;
using YOLT::Core::BaseGame;

class DeveloperStart : public EngineStateTest
{
protected:
    void TearDown() override { YOLT::Core::StopGame(); }

    void Start(const std::string& switches)
    {
        TEngineFixture::TOptions options;
        options.folder = VELMORA_BINARY_DIR;
        options.install = YOLT::Core::PrepareGameEngine;
        options.width = 0; // the game opens its display itself
        options.switches = switches;
        YOLT::Velmora::ProvideShellWindowClasses();
        ASSERT_TRUE(mEngine.Start(options));
        // A player who has played before: the main menu greets them.
        YOLT::Core::UserManager::Instance().InsertUser("Mira");
        ASSERT_TRUE(YOLT::Core::StartGame(mEngine.Platform()));
    }

    // The running activity's catalogue key and day (1 to 5); empty while none runs.
    std::string RunningDay()
    {
        BaseGame* game = BaseGame::Instance();
        ActivityManager* activities = game != nullptr ? game->GetActivityManager() : nullptr;
        if (activities == nullptr || activities->GetCurrentActivity() == nullptr)
            return std::string();
        TString key;
        int32_t levelIndex = 0;
        int32_t sublevel = 0;
        if (!activities->GetActivityRecord(activities->GetCurrentActivity(), key, levelIndex,
                                           sublevel))
            return std::string();
        return std::string(key.CStr()) + " day " + std::to_string(sublevel + 1);
    }

    // Whether the running activity's assets hold one of the spa's common assets.
    static bool HoldsCommonAssets()
    {
        BaseGame* game = BaseGame::Instance();
        TAssetMap* assets = game != nullptr ? game->GetAssetMaps().GetCurrent() : nullptr;
        return assets != nullptr && assets->Find<TSound>(kCommonSound) != nullptr;
    }
    static constexpr const char* kCommonSound = "audio/sfx/ui/ui_fail_screen.ogg";

    TEngineFixture mEngine;
};

TEST_F(DeveloperStart, AnUnknownLevelOrABadDayIsLoggedAndTheMainMenuOpens)
{
    const struct
    {
        const char* mSwitches;
        const char* mLogLine;
    } cases[] = {
        {"options=level=spa42&day=1", "\"spa42\" is no level of the catalogue"},
        {"options=level=spa1&day=6", "day \"6\" of spa1 is not a day from 1 to 5"},
        {"options=level=spa1&day=0", "day \"0\" of spa1 is not a day from 1 to 5"},
        {"options=level=spa1&day=two", "day \"two\" of spa1 is not a day from 1 to 5"},
        {"options=level=spa1&day=2x", "day \"2x\" of spa1 is not a day from 1 to 5"},
        {"options=activity=spa42&number=1", "\"spa42\" is no activity of the catalogue"},
        {"options=activity=spa1&number=0", "number \"0\" of spa1 is not a number from 1 to 99"},
        {"options=activity=spa1&number=100", "number \"100\" of spa1 is not a number from 1 to 99"},
        {"options=activity=spa1&number=one", "number \"one\" of spa1 is not a number from 1 to 99"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mSwitches);
        YOLT::Core::StopGame();
        mEngine.Stop();
        Start(test.mSwitches);
        ASSERT_TRUE(mEngine.StepUntil([&] {
            TModalWindow* top = mEngine.Windows().GetTopModal();
            return top != nullptr && top->FindChild("WndMainMenu") != nullptr;
        }));
        for (int i = 0; i < 30; ++i)
            mEngine.Step(16);
        EXPECT_EQ(RunningDay(), std::string()) << "nothing started";
        EXPECT_NE(mEngine.Windows().GetTopModal()->FindChild("WndMainMenu"), nullptr)
            << "the main menu stays";
        EXPECT_NE(mEngine.Log().find(test.mLogLine), std::string::npos) << mEngine.Log();
    }
}

TEST_F(DeveloperStart, TheActivityNamedStartsOverTheMainMenu)
{
    const struct
    {
        const char* mSwitches;
        const char* mRunning;
        const char* mLogLine;
        bool mCommon; // the spa's common assets loaded with it
    } cases[] = {
        {"options=level=spa1&day=1", "spa1 day 1", "developer start: day 1 of spa1", true},
        {"options=activity=spa1", "spa1 day 1", "developer start: number 1 of spa1", true},
        {"options=activity=spa1&number=1", "spa1 day 1", "developer start: number 1 of spa1", true},
        {"options=activity=MeditationMiniGame&number=2", "MeditationMiniGame day 2",
         "developer start: number 2 of MeditationMiniGame", false},
    };
    // The game's areas, as the game's entry adds them.
    const std::vector<void (*)()> added = YOLT::Areas::AddGameAreas();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mSwitches);
        YOLT::Core::StopGame();
        mEngine.Stop();
        Start(test.mSwitches);
        EXPECT_TRUE(mEngine.StepUntil([&] { return RunningDay() == test.mRunning; }));
        EXPECT_NE(mEngine.Log().find(test.mLogLine), std::string::npos) << mEngine.Log();
        EXPECT_EQ(HoldsCommonAssets(), test.mCommon);
    }
    YOLT::Core::StopGame();
    mEngine.Stop();
    YOLT::Areas::RemoveGameAreas(added);
}

TEST_F(DeveloperStart, WithoutTheSettingsTheMainMenuOpens)
{
    Start(std::string());
    ASSERT_TRUE(mEngine.StepUntil([&] {
        TModalWindow* top = mEngine.Windows().GetTopModal();
        return top != nullptr && top->FindChild("WndMainMenu") != nullptr;
    }));
    EXPECT_EQ(RunningDay(), std::string());
    EXPECT_EQ(mEngine.Log().find("developer start"), std::string::npos);
}

} // namespace
