// The Mixer and the sandalwood grove start the two ways a player or a developer starts
// them: from the level selector's minigame bar (its button shows once the record has the
// minigame launched, and starts the tier the highest level reached gives) and from the
// developer start's "options=activity=<key>&number=<tier>" (the tier from 1). Each then
// runs at the tier asked for, and its own player plays it to its results.

#include "engine/ui/window/TModalWindow.h"
#include "game/areas/GameAreas.h"
#include "game/areas/ResetGameState.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndTransition.h"
#include "tests/engine/EngineStateTest.h"
#include "tests/game/shell/FrontEnd.h"
#include "tools/spabot/bot/MixerPlayer.h"
#include "tools/spabot/bot/SandalwoodPlayer.h"
#include "tools/spabot/bot/SpaSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace YOLT::Velmora;
using YOLT::Core::BaseMiniGame;
using YOLT::Core::GameUserData;

using MiniGameLaunch = EngineStateTest;

struct Launch
{
    const char* key;
    size_t index;                                        // in the record's arrays
    std::unique_ptr<ActivityPlayer> (*makePlayer)(bool); // its player, slow or not
};

std::unique_ptr<ActivityPlayer> MakeMixerPlayer(bool slow)
{
    auto player = std::make_unique<MixerPlayer>();
    player->SetSlow(slow);
    return player;
}

std::unique_ptr<ActivityPlayer> MakeSandalwoodPlayer(bool slow)
{
    auto player = std::make_unique<SandalwoodPlayer>();
    player->SetSlow(slow);
    return player;
}

const Launch kLaunches[] = {
    {"Mixer", 0, &MakeMixerPlayer},
    {"Sandalwood", 2, &MakeSandalwoodPlayer},
};

GameUserData& Record()
{
    return YOLT::Core::BaseGame::Instance()->GetUserData();
}

// The running minigame's catalogue key and tier (from 0), as the activity manager
// recorded its start.
bool RunningAs(const char* key, int32_t tier)
{
    BaseMiniGame* game = MiniGameDriver::GetMiniGame();
    YOLT::Core::ActivityManager* activities = GameSession::GetActivities();
    TString started;
    int32_t level = 0;
    int32_t subLevel = -1;
    return game != nullptr && activities != nullptr &&
           activities->GetActivityRecord(game, started, level, subLevel) &&
           started == TString(key) && subLevel == tier;
}

// The player plays the started minigame, shortened to 20 seconds, to its results.
void PlayToResults(GameSession& session, ActivityPlayer& player)
{
    YOLT::Core::WindowScript::Get()->DoLuaString("SetDuration(20)");
    const ActivityResult result = MiniGameDriver(session, player).Play();
    EXPECT_TRUE(result.finished) << result.error;
}

TEST_F(MiniGameLaunch, TheMinigameBarsButtonStartsTheMinigameAtTheTierOfTheProgress)
{
    for (const Launch& launch : kLaunches) {
        SCOPED_TRACE(launch.key);
        SpaSession session;
        SpaSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        std::string error;
        ASSERT_TRUE(session.Start(options, error)) << error;
        // A player whose minigame was launched once (by a level's story, say).
        Record().SetMiniGameLaunched(static_cast<int>(launch.index));
        YOLT::Core::UserManager::Instance().SaveUserData(Record());
        TModalWindow* menu = SpaSession::GetTopModal();
        ASSERT_NE(menu, nullptr);
        session.Click(*menu->FindChild("btnPlay"));
        YOLT::Core::YoltButton* button = nullptr;
        ASSERT_TRUE(StepSessionUntil(
            session,
            [&] {
                button =
                    dynamic_cast<YOLT::Core::YoltButton*>(SpaSession::FindShownOnTop(launch.key));
                return button != nullptr && !YOLT::Core::WndTransition::IsTransitionActive();
            },
            2000))
            << "the bar shows the minigame's button";
        session.Click(*button);
        ASSERT_TRUE(StepSessionUntil(
            session, [&] { return RunningAs(launch.key, 0); }, 4000));
        EXPECT_TRUE(Record().IsMiniGameLaunched(static_cast<int>(launch.index)));
        std::unique_ptr<ActivityPlayer> player = launch.makePlayer(false);
        PlayToResults(session, *player);
        session.Stop();
    }
}

TEST_F(MiniGameLaunch, TheDeveloperStartStartsTheTierAskedFor)
{
    for (const Launch& launch : kLaunches) {
        for (int32_t number : {1, 3}) {
            SCOPED_TRACE(std::string(launch.key) + " " + std::to_string(number));
            GameSession session;
            GameSession::Options options;
            options.content = VELMORA_BINARY_DIR;
            options.switches =
                "options=activity=" + std::string(launch.key) + "&number=" + std::to_string(number);
            for (const YOLT::Areas::GameArea& area : YOLT::Areas::GetGameAreas())
                options.areas.push_back(area.registration);
            options.reset = [] { YOLT::Areas::ResetGameState(); };
            std::string error;
            ASSERT_TRUE(session.Start(options, error)) << error;
            ASSERT_TRUE(StepSessionUntil(
                session, [&] { return RunningAs(launch.key, number - 1); }, 4000));
            std::unique_ptr<ActivityPlayer> player = launch.makePlayer(true);
            PlayToResults(session, *player);
            session.Stop();
        }
    }
}

} // namespace
