// The meditation minigame played headless by its player on a game session with the game's
// content, started as a developer starts it ("options=activity=MeditationMiniGame&number=
// <n>"): the ready message, the player's clicks on stressing thoughts, time up (or the
// target, which ends the play early) and the results, whose texts and the record follow
// the play. Then a spa day with a shiatsu mat shows what the bonus is worth there. Frames
// of the play and of the results are written to VELMORA_FRAMES when it is set.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/TTexture.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/WndStoryActivity.h"
#include "game/core/windows/WndTransition.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "game/shell/WndLevelSelectorX.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "game/spa/stations/Station.h"
#include "tests/game/minigames/WatchingPlayer.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/FramesFolder.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/day/ShopVisit.h"
#include "tools/spabot/bot/minigames/MeditationPlayer.h"
#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using YOLT::Velmora::ActivityResult;
using YOLT::Velmora::GameSession;
using YOLT::Velmora::MeditationPlayer;
using YOLT::Velmora::MiniGameDriver;

using MeditationPlay = EngineStateTest;

GameSession::Options MeditationStart(int tier)
{
    GameSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    options.switches = "options=activity=MeditationMiniGame&number=" + std::to_string(tier);
    return options;
}

std::string ShownText(const char* name)
{
    auto* text = KindCast<YOLT::Core::YoltText>(GameSession::FindShownOnTop(name));
    return text != nullptr ? std::string(text->GetFullText().CStr()) : std::string("(none)");
}

std::string Localized(const char* key)
{
    return TPlatform::GetInstance()->GetStringTable().GetString(key).CStr();
}

YOLT::Velmora::Station* FindShiatsuMat()
{
    YOLT::Velmora::BaseLevel* level = YOLT::Velmora::BaseLevel::GetCurrent();
    if (level == nullptr)
        return nullptr;
    for (YOLT::Velmora::Station* station : level->GetStations())
        if (station->GetKind() == YOLT::Velmora::StationKind::ShiatsuMat)
            return station;
    return nullptr;
}

TEST_F(MeditationPlay, ThePlayerCatchesWorriesToTheResultsAndTheBonusReachesTheShiatsuMat)
{
    struct Case
    {
        int tier;
        bool slow;
    };
    // Every tier by the full player; the first also by the slow one, who must pass it.
    const Case all[] = {{1, false}, {1, true}, {2, false}, {3, false}};
    std::vector<Case> cases(std::begin(all), std::end(all));
    if (const char* only = std::getenv("MED_CASE"))
        cases = {all[std::atoi(only)]};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.tier) + (test.slow ? " slow" : " full"));
        // A spa session (for the shop before the spa day), started as a developer starts
        // the minigame.
        YOLT::Velmora::SpaSession session;
        std::string error;
        ASSERT_TRUE(session.GameSession::Start(MeditationStart(test.tier), error)) << error;
        YOLT::Core::ActivityManager* activities = GameSession::GetActivities();
        ASSERT_NE(activities, nullptr);
        EXPECT_EQ(activities->FindMiniGameIndex("Mixer"), 0u);
        EXPECT_EQ(activities->FindMiniGameIndex("MeditationMiniGame"), 1u);
        EXPECT_EQ(activities->FindMiniGameIndex("Sandalwood"), 2u);
        YOLT::Core::GameUserData& record = YOLT::Core::BaseGame::Instance()->GetUserData();
        const float bestBefore = record.GetMiniGameBest(YOLT::Core::MiniGame::Meditation);
        MeditationPlayer player;
        player.SetSlow(test.slow);
        const std::filesystem::path frames = FramesFolder();
        const std::string name = std::to_string(test.tier) + (test.slow ? "_slow" : "") + ".png";
        if (!frames.empty())
            player.WriteFrameAt(test.slow ? 8 : 12, frames / ("meditation_play_" + name));
        const ActivityResult result = MiniGameDriver(session, player).Play();
        if (!result.finished && !frames.empty())
            session.WriteFrame(frames / ("meditation_unfinished_" + name));
        ASSERT_TRUE(result.finished)
            << result.error << " (on top: " << GameSession::GetTopName().CStr() << ")";
        EXPECT_GT(player.GetClicks(), 0);
        auto* game = MeditationPlayer::GetGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(result.rank, 2);
        const float catches = game->GetScore().GetScore();
        EXPECT_GT(catches, 0.0f);
        // The player never bursts a relaxing thought.
        EXPECT_EQ(game->GetRelaxingDestroyed(), 0);
        const bool passed = result.score >= result.minimumScore;
        std::printf("meditation tier %d %s: relaxed level %.0f of %.0f, %.0f caught\n", test.tier,
                    test.slow ? "slow" : "full", result.score, result.minimumScore, catches);
        EXPECT_EQ(game->IsTargetReached(), passed);
        EXPECT_TRUE(passed) << result.score << " of " << result.minimumScore;
        // The record: the best catch count, the bonus of every tier up to this one.
        EXPECT_EQ(record.GetMiniGameBest(YOLT::Core::MiniGame::Meditation),
                  std::max(bestBefore, catches));
        EXPECT_EQ(record.GetMeditationBonus(), passed ? 20 * test.tier : 0);
        EXPECT_EQ(ShownText("txtStageCompletion"), Localized("you_won"));
        EXPECT_EQ(ShownText("txtDreams"), "0");
        EXPECT_EQ(ShownText("txtNightmares"), std::to_string(static_cast<int>(catches)));
        EXPECT_EQ(ShownText("txtValue"), "$ " + std::to_string(80 + record.GetMeditationBonus()));
        // The teacher stands beside the panel, where the tier's properties place her.
        auto* teacher = KindCast<TImage>(GameSession::FindShownOnTop("bmpMentor"));
        ASSERT_NE(teacher, nullptr);
        ASSERT_NE(teacher->GetTexture(), nullptr) << game->GetMentorTexture().CStr();
        EXPECT_GT(teacher->GetTexture()->GetWidth(), 0);
        EXPECT_EQ(teacher->GetRect().left, static_cast<int>(game->GetMentorX()));
        EXPECT_EQ(teacher->GetRect().top, static_cast<int>(game->GetMentorY()));
        if (!frames.empty())
            session.WriteFrame(frames / ("meditation_results_" + name));
        if (test.tier == 3 && !test.slow) {
            // A day at the spa with a shiatsu mat: the mat asks the bonus on top of its price.
            ASSERT_TRUE(session.StartActivity(
                "spa3", 0,
                [] {
                    return YOLT::Velmora::BaseLevel::GetCurrent() != nullptr ||
                           YOLT::Velmora::UpgradeActivity::GetCurrent() != nullptr;
                },
                error))
                << error;
            YOLT::Velmora::DialogAnswers dialogs(session);
            ASSERT_TRUE(YOLT::Velmora::ShopVisit(session, dialogs).Play(error)) << error;
            YOLT::Velmora::Station* mat = FindShiatsuMat();
            ASSERT_NE(mat, nullptr);
            EXPECT_FLOAT_EQ(mat->GetBasePrice() - mat->Station::GetBasePrice(), 60.0f);
        }
        session.Stop();
    }
}

// A new player who reads the first tier's lesson and then only watches: the lesson page
// names what to click and what to leave, with a worry and a calm thought as the play shows
// them; a round that catches no worry ends with the time, and its results show the
// headline every round gets over the counts of 0.
TEST_F(MeditationPlay, TheFirstTiersLessonSaysWhatToClickAndARoundWithNoCatchCountsNone)
{
    GameSession session;
    std::string error;
    ASSERT_TRUE(session.Start(MeditationStart(1), error)) << error;
    const std::filesystem::path frames = FramesFolder();
    for (int i = 0; i < 3000 && YOLT::Core::WndStoryActivity::GetOpen() == nullptr; ++i)
        session.Update();
    YOLT::Core::WndStoryActivity* lesson = YOLT::Core::WndStoryActivity::GetOpen();
    ASSERT_NE(lesson, nullptr) << "the lesson's page before the round";
    for (int i = 0; i < 100 && YOLT::Core::WndTransition::IsTransitionActive(); ++i)
        session.Update();
    if (!frames.empty())
        session.WriteFrame(frames / "meditation_lesson.png");
    EXPECT_EQ(lesson->GetPageCount(), 1u);
    auto* title = lesson->FindChild<YOLT::Core::YoltText>("TextTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(title->GetFullText().CStr()), Localized("meditation_lesson_title"));
    for (const char* word : {"lblClick", "lblLeave"}) {
        const TText* shown = lesson->FindChild<TText>(word);
        ASSERT_NE(shown, nullptr) << word;
        EXPECT_FALSE(std::string(shown->GetText().CStr()).empty()) << word;
    }

    YOLT::Velmora::WatchingPlayer<MeditationPlayer> player;
    const ActivityResult result = MiniGameDriver(session, player).Play();
    ASSERT_TRUE(result.finished) << result.error;
    if (!frames.empty())
        session.WriteFrame(frames / "meditation_no_catch_results.png");
    auto* game = MeditationPlayer::GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetScore().GetScore(), 0.0f);
    EXPECT_FALSE(game->IsTargetReached());
    EXPECT_EQ(ShownText("txtStageCompletion"), Localized("you_won"));
    EXPECT_EQ(ShownText("txtNightmares"), "0");
    session.Stop();
}

// The level selector's minigame bar: once the meditation was launched before, its button
// shows enabled and starts it at the player's tier; the player plays it to its results.
TEST_F(MeditationPlay, TheSelectorsMinigameBarLaunchesTheMeditation)
{
    YOLT::Velmora::SpaSession session;
    YOLT::Velmora::SpaSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    YOLT::Core::GameUserData& record = YOLT::Core::BaseGame::Instance()->GetUserData();
    record.SetMiniGameLaunched(YOLT::Core::MiniGame::Meditation);
    YOLT::Core::UserManager::Instance().SaveUserData(record);
    const auto step = [&session](auto done) {
        for (int i = 0; i < 3000 && !done(); ++i)
            session.Update();
        return done();
    };
    TWindow* play = GameSession::FindShownOnTop("btnPlay");
    ASSERT_NE(play, nullptr) << GameSession::GetTopName().CStr();
    session.Click(*play);
    ASSERT_TRUE(step([] {
        return GameSession::FindShownOnTop("WndLevelSelectorX") != nullptr &&
               !YOLT::Core::WndTransition::IsTransitionActive();
    }));
    auto* button =
        KindCast<YOLT::Core::YoltButton>(GameSession::FindShownOnTop("MeditationMiniGame"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled());
    session.Click(*button);
    MeditationPlayer player;
    const ActivityResult result = MiniGameDriver(session, player).Play();
    ASSERT_TRUE(result.finished) << result.error;
    EXPECT_EQ(MeditationPlayer::GetGame()->GetSubLevel(), 0);
    EXPECT_GE(result.score, result.minimumScore);
    session.Stop();
}

} // namespace
