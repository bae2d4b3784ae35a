// The Mixer, the meditation and the sandalwood grove start the two ways a player or a
// developer starts them: from the level selector's minigame bar (its button shows once the
// record has the minigame launched, and starts the tier the highest level reached gives)
// and from the developer start's "options=activity=<key>&number=<tier>" (the tier from 1).
// Each then runs at the tier asked for, and its own player plays it to its results. A
// level the catalogue starts with the minigame leads through it into its first day.

#include "engine/script/TScript.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndTransition.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/shell/FrontEnd.h"
#include "tests/support/EngineStateTest.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/minigames/MeditationPlayer.h"
#include "tools/spabot/bot/minigames/MixerPlayer.h"
#include "tools/spabot/bot/minigames/SandalwoodPlayer.h"
#include "tools/support/session/DialogAnswers.h"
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
    int level;                                           // the catalogue level it starts (from 0)
    const char* levelKey;
};

std::unique_ptr<ActivityPlayer> MakeMixerPlayer(bool slow)
{
    auto player = std::make_unique<MixerPlayer>();
    player->SetSlow(slow);
    return player;
}

std::unique_ptr<ActivityPlayer> MakeMeditationPlayer(bool slow)
{
    auto player = std::make_unique<MeditationPlayer>();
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
    {"Mixer", 0, &MakeMixerPlayer, 1, "spa2"},
    {"MeditationMiniGame", 1, &MakeMeditationPlayer, 2, "spa3"},
    {"Sandalwood", 2, &MakeSandalwoodPlayer, 3, "spa4"},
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
        Record().SetMiniGameLaunched(static_cast<YOLT::Core::MiniGame>(launch.index));
        YOLT::Core::UserManager::Instance().SaveUserData(Record());
        TModalWindow* menu = SpaSession::GetTopModal();
        ASSERT_NE(menu, nullptr);
        session.Click(*menu->FindChild("btnPlay"));
        YOLT::Core::YoltButton* button = nullptr;
        ASSERT_TRUE(StepSessionUntil(
            session,
            [&] {
                button = KindCast<YOLT::Core::YoltButton>(SpaSession::FindShownOnTop(launch.key));
                return button != nullptr && !YOLT::Core::WndTransition::IsTransitionActive();
            },
            2000))
            << "the bar shows the minigame's button";
        session.Click(*button);
        ASSERT_TRUE(StepSessionUntil(
            session, [&] { return RunningAs(launch.key, 0); }, 4000));
        EXPECT_TRUE(Record().IsMiniGameLaunched(static_cast<YOLT::Core::MiniGame>(launch.index)));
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

// A level the catalogue starts with the minigame: its first button, once the level is
// newly unlocked, leads through its story into the minigame, whose player plays it to its
// results; their Continue leads into the level's first day.
TEST_F(MiniGameLaunch, ALevelsStartingMinigameLeadsIntoItsFirstDay)
{
    for (const Launch& launch : kLaunches) {
        SCOPED_TRACE(launch.key);
        SpaSession session;
        SpaSession::Options options;
        options.content = VELMORA_BINARY_DIR;
        std::string error;
        ASSERT_TRUE(session.Start(options, error)) << error;
        // Every day before the level won, the level just unlocked.
        for (int before = 0; before < launch.level; ++before) {
            for (int day = 0; day < GameUserData::kSublevelCount; ++day)
                Record().SetSublevelState(before, day, GameUserData::kPassed);
        }
        Record().SetSublevelState(launch.level, 0, GameUserData::kPlayable);
        Record().OnNotifyNewSublevelReached(launch.level, 0);
        Record().SetNewLevel(launch.level);
        YOLT::Core::UserManager::Instance().SaveUserData(Record());
        session.Click(*SpaSession::GetTopModal()->FindChild("btnPlay"));
        const std::string first = "btn_" + std::to_string(launch.level) + "_0";
        TWindow* button = nullptr;
        ASSERT_TRUE(StepSessionUntil(
            session,
            [&] {
                button = SpaSession::FindShownOnTop(first.c_str());
                return button != nullptr && !YOLT::Core::WndTransition::IsTransitionActive();
            },
            2000));
        session.Click(*button);
        // The story is answered by the driver, which plays the minigame to its results.
        std::unique_ptr<ActivityPlayer> player = launch.makePlayer(false);
        DialogAnswers answers(session);
        ASSERT_TRUE(StepSessionUntil(
            session,
            [&] {
                answers.Answer(session.GetGameTime());
                return MiniGameDriver::GetMiniGame() != nullptr;
            },
            20000));
        YOLT::Core::WindowScript::Get()->DoLuaString("SetDuration(20)");
        const ActivityResult result = MiniGameDriver(session, *player).Play();
        ASSERT_TRUE(result.finished) << result.error;
        EXPECT_TRUE(Record().IsMiniGameLaunched(static_cast<YOLT::Core::MiniGame>(launch.index)));
        TWindow* ok = SpaSession::FindShownOnTop("btnOk");
        ASSERT_NE(ok, nullptr);
        session.Click(*ok);
        ASSERT_TRUE(StepSessionUntil(
            session,
            [&] {
                answers.Answer(session.GetGameTime());
                if (TWindow* finish = SpaSession::FindShownOnTop("btnFinish"))
                    session.Click(*finish);
                return SpaSession::GetLevel() != nullptr;
            },
            20000))
            << "the level's first day follows";
        TString key;
        int32_t level = -1;
        int32_t day = -1;
        ASSERT_TRUE(GameSession::GetActivities()->GetActivityRecord(SpaSession::GetLevel(), key,
                                                                    level, day));
        EXPECT_EQ(key, TString(launch.levelKey));
        EXPECT_EQ(day, 0);
        session.Stop();
    }
}

} // namespace
