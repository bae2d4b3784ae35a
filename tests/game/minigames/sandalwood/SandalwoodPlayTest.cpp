// The catching minigame played headless by its player on a game session with the game's
// content, started as a developer starts it ("options=activity=Sandalwood&number=<n>"):
// the ready message, the player's moves under the products the mentor asks for, time up
// and the results, whose texts and the record's incense follow the score; and reached as a
// player reaches it, from the mountain chalet's story, with the first tier's lesson. Frames
// of the play, the lesson and the results are written to VELMORA_FRAMES when it is set.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ActivityManager.h"
#include "game/core/anim/Animator.h"
#include "game/core/data/GameUserData.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/WndStoryActivity.h"
#include "game/core/windows/WndTransition.h"
#include "game/minigames/sandalwood/WndSandalwoodStats.h"
#include "game/spa/ambient/StationIncense.h"
#include "game/spa/decorations/Marker.h"
#include "game/spa/level/BaseLevel.h"
#include "game/spa/purchase/UpgradeActivity.h"
#include "tests/game/core/windows/ResultsAtRest.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/FramesFolder.h"
#include "tests/support/TEngineFixture.h"
#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/spabot/bot/common/SpaSession.h"
#include "tools/spabot/bot/minigames/GroveScreen.h"
#include "tools/spabot/bot/minigames/SandalwoodPlayer.h"
#include "tools/spabot/bot/runs/SelectorVisit.h"
#include "tools/support/session/DialogAnswers.h"
#include "tools/support/session/GameSession.h"
#include "tools/support/session/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using YOLT::Velmora::ActivityResult;
using YOLT::Velmora::GameSession;
using YOLT::Velmora::MiniGameDriver;
using YOLT::Velmora::SandalwoodPlayer;

using SandalwoodPlay = EngineStateTest;

GameSession::Options Options(int tier)
{
    GameSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    options.switches = "options=activity=Sandalwood&number=" + std::to_string(tier);
    return options;
}

std::string Localized(const char* key)
{
    return TPlatform::GetInstance()->GetStringTable().GetString(key).CStr();
}

std::string TextOf(const char* name)
{
    auto* text = KindCast<YOLT::Core::YoltText>(GameSession::FindShownOnTop(name));
    return text != nullptr ? std::string(text->GetFullText().CStr()) : std::string("(none)");
}

TEST_F(SandalwoodPlay, ThePlayerCatchesOrdersToTheResultsAndTheIncenseFollowsTheScore)
{
    const struct
    {
        int tier;
        bool slow;
    } cases[] = {{1, false}, {1, true}, {2, false}, {3, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.tier) + (test.slow ? " slow" : " full"));
        GameSession session;
        std::string error;
        ASSERT_TRUE(session.Start(Options(test.tier), error)) << error;
        // The record's minigame results follow the catalogue's order.
        YOLT::Core::ActivityManager* activities = GameSession::GetActivities();
        ASSERT_NE(activities, nullptr);
        EXPECT_EQ(activities->FindMiniGameIndex("Mixer"), 0u);
        EXPECT_EQ(activities->FindMiniGameIndex("MeditationMiniGame"), 1u);
        EXPECT_EQ(activities->FindMiniGameIndex("Sandalwood"), 2u);
        YOLT::Core::GameUserData& record = YOLT::Core::BaseGame::Instance()->GetUserData();
        const int stockBefore = record.GetIncenseStock();
        SandalwoodPlayer player;
        player.SetSlow(test.slow);
        const std::filesystem::path frames = FramesFolder();
        if (!frames.empty())
            player.WriteFrameAt(test.slow ? 20 : 3000,
                                frames / ("sandalwood_play_" + std::to_string(test.tier) +
                                          (test.slow ? "_slow" : "") + ".png"));
        const ActivityResult result = MiniGameDriver(session, player).Play();
        ASSERT_TRUE(result.finished) << result.error;
        EXPECT_GT(player.GetMoves(), 0);
        auto* game = SandalwoodPlayer::GetGame();
        ASSERT_NE(game, nullptr);
        // Every completed order paid the reward; the score stops at 50.
        EXPECT_EQ(result.score, std::min(50.0f, static_cast<float>(game->GetCompletedCommands() *
                                                                   game->GetRewardPerCombo())));
        if (!test.slow) {
            EXPECT_GE(result.score, result.minimumScore);
        }
        EXPECT_EQ(record.GetIncenseStock(),
                  std::min(50, stockBefore + static_cast<int>(result.score)));
        // The results say what the play came to, under the headline its rank gives.
        EXPECT_EQ(TextOf("txtStageCompletion"),
                  Localized(result.rank >= 2 ? "you_won" : "you_lose"));
        EXPECT_EQ(TextOf("txtCorrect"), std::to_string(game->GetCompletedCommands()));
        EXPECT_EQ(TextOf("txtMultiplier"), "x " + std::to_string(game->GetRewardPerCombo()));
        EXPECT_EQ(TextOf("txtIncense"), "x " + std::to_string(static_cast<int>(result.score)));
        // The mentor stands beside the panel, where the tier's properties place her.
        auto* mentor = KindCast<TImage>(GameSession::FindShownOnTop("bmpMentor"));
        ASSERT_NE(mentor, nullptr);
        ASSERT_NE(mentor->GetTexture(), nullptr) << game->GetMentorTexture().CStr();
        EXPECT_GT(mentor->GetTexture()->GetWidth(), 0);
        EXPECT_EQ(mentor->GetRect().left, static_cast<int>(game->GetMentorX()));
        EXPECT_EQ(mentor->GetRect().top, static_cast<int>(game->GetMentorY()));
        if (!frames.empty())
            session.WriteFrame(frames / ("sandalwood_results_" + std::to_string(test.tier) +
                                         (test.slow ? "_slow" : "") + ".png"));
        session.Stop();
    }
}

// The player decides from the screen alone: at a moment with an order showing and
// products in the air, what it sees (GroveScreen) and where it sends the gardener stay the
// same when the game's own record of the order (the products its icons stand for) is
// changed under the pictures; the look is the screen's (the order's icons, the products),
// not empty. Then a human-paced player of each profile plays the tier to its results,
// moving no more often than its pace allows.
class ScreenProbe final : public YOLT::Velmora::ActivityPlayer
{
public:
    bool Accepts(const YOLT::Core::ActivityInfo& activity) const override
    {
        return mPlayer.Accepts(activity);
    }
    void Begin(GameSession& session) override { mPlayer.Begin(session); }
    YOLT::Velmora::ActivityResult Result() const override { return mPlayer.Result(); }
    bool Turn(GameSession& session, int64_t activityMs) override
    {
        using YOLT::SandalwoodMinigame::ProductId;
        using YOLT::Velmora::GroveScreen;
        auto* game = SandalwoodPlayer::GetGame();
        if (!probed && game != nullptr && game->GetMentor() != nullptr &&
            !game->GetMentor()->IsEntering() && game->GetMentor()->GetCaughtCount() == 0) {
            const GroveScreen seen = GroveScreen::Look(*game);
            if (!seen.wanted.empty() && !seen.products.empty()) {
                probed = true;
                wanted = seen.wanted.size();
                // Every icon's record names another product than its picture shows.
                std::vector<ProductId> kept;
                for (const auto& item : game->GetMentor()->GetCommand()) {
                    kept.push_back(item->id);
                    item->id = {(item->id.kind + 1) % 3, 1 - item->id.variant};
                }
                const GroveScreen changed = GroveScreen::Look(*game);
                same = changed == seen;
                sameAim = SandalwoodPlayer::Aim(changed) == SandalwoodPlayer::Aim(seen);
                for (size_t i = 0; i < kept.size(); ++i)
                    game->GetMentor()->GetCommand()[i]->id = kept[i];
                // The icons' pictures are what the order asks for.
                sameOrder = seen.wanted == game->GetMentor()->GetWantedIds();
            }
        }
        return mPlayer.Turn(session, activityMs);
    }

    SandalwoodPlayer mPlayer;
    bool probed = false;
    bool same = false;
    bool sameAim = false;
    bool sameOrder = false;
    size_t wanted = 0;
};

TEST_F(SandalwoodPlay, ThePlayerDecidesFromTheScreenAloneAndAPersonsPaceHolds)
{
    {
        GameSession session;
        std::string error;
        ASSERT_TRUE(session.Start(Options(3), error)) << error;
        ScreenProbe probe;
        const ActivityResult result = MiniGameDriver(session, probe).Play();
        ASSERT_TRUE(result.finished) << result.error;
        ASSERT_TRUE(probe.probed);
        EXPECT_GT(probe.wanted, 0u);
        EXPECT_TRUE(probe.sameOrder);
        EXPECT_TRUE(probe.same);
        EXPECT_TRUE(probe.sameAim);
        session.Stop();
    }
    for (const YOLT::Velmora::HumanProfile& profile :
         {YOLT::Velmora::HumanProfile::Casual(), YOLT::Velmora::HumanProfile::Skilled()}) {
        SCOPED_TRACE(profile.name);
        GameSession session;
        std::string error;
        ASSERT_TRUE(session.Start(Options(1), error)) << error;
        SandalwoodPlayer player;
        player.SetProfile(profile);
        const ActivityResult result = MiniGameDriver(session, player).Play();
        ASSERT_TRUE(result.finished) << result.error;
        EXPECT_GT(player.GetMoves(), 0);
        // 90 s of play: no more moves than the pace's shortest interval allows.
        EXPECT_LE(player.GetMoves(), 90000 / (profile.actionMs * 3 / 4) + 1);
        session.Stop();
    }
}

// A player who reaches the mountain chalet: its story leads into the grove's first tier,
// whose round opens with the lesson's page beside the grove's keeper: the order as the
// round shows it at the top left, the products it asks for to catch and their look-alikes
// to let fall, each under its word, and the text beside them. Its Done leads to the
// round's ready message and the round starts.
TEST_F(SandalwoodPlay, Spa4sStoryLeadsIntoTheGrovesFirstRoundWhichOpensWithItsLesson)
{
    using YOLT::Core::WndStoryActivity;
    YOLT::Velmora::SpaSession session;
    YOLT::Velmora::SpaSession::Options options;
    options.content = VELMORA_BINARY_DIR;
    std::string error;
    ASSERT_TRUE(session.Start(options, error)) << error;
    const std::filesystem::path frames = FramesFolder();
    const auto step = [&session](auto done) {
        for (int i = 0; i < 6000 && !done(); ++i)
            session.Update();
        return done();
    };
    const auto settled = [] { return !YOLT::Core::WndTransition::IsTransitionActive(); };
    // The open story's page, once it shows with the title of key.
    const auto storyTitled = [&](const char* key) {
        return [key, settled] {
            WndStoryActivity* story = WndStoryActivity::GetOpen();
            auto* title =
                story != nullptr ? story->FindChild<YOLT::Core::YoltText>("TextTitle") : nullptr;
            return settled() && title != nullptr &&
                   std::string(title->GetFullText().CStr()) == Localized(key);
        };
    };

    // The first three spas won: the chalet is newly reached, its first day the newest.
    YOLT::Core::GameUserData& record = YOLT::Core::BaseGame::Instance()->GetUserData();
    for (int32_t level = 0; level < 3; ++level)
        for (int32_t day = 0; day < YOLT::Core::GameUserData::kSublevelCount; ++day)
            record.SetSublevelState(level, day, YOLT::Core::GameUserData::kPassed);
    record.SetSublevelState(3, 0, YOLT::Core::GameUserData::kPlayable);
    record.SetNewLevel(3);
    YOLT::Core::UserManager::Instance().SaveUserData(record);
    TWindow* play = GameSession::FindShownOnTop("btnPlay");
    ASSERT_NE(play, nullptr) << GameSession::GetTopName().CStr();
    session.Click(*play);
    ASSERT_TRUE(step([&] { return YOLT::Velmora::SelectorVisit::GetSelector() != nullptr; }));
    YOLT::Velmora::SelectorVisit::Day newest;
    ASSERT_TRUE(YOLT::Velmora::SelectorVisit::FindNewestDay(newest, error)) << error;
    ASSERT_EQ(newest.level, 3);
    ASSERT_EQ(newest.sublevel, 0);
    session.Click(*newest.button);

    // The chalet's story, then the grove's lesson.
    ASSERT_TRUE(step(storyTitled("level_name_spa4"))) << GameSession::GetTopName().CStr();
    if (!frames.empty())
        session.WriteFrame(frames / "spa4_story_before_the_grove.png");
    TWindow* done = GameSession::FindShownOnTop("btnFinish");
    ASSERT_NE(done, nullptr);
    session.Click(*done);
    ASSERT_TRUE(step(storyTitled("sandalwood_lesson_title"))) << GameSession::GetTopName().CStr();
    auto* game = SandalwoodPlayer::GetGame();
    ASSERT_NE(game, nullptr) << "the lesson opens the grove's round";
    EXPECT_EQ(game->GetSubLevel(), 0);
    EXPECT_FALSE(game->IsPlayStarted());
    if (!frames.empty())
        session.WriteFrame(frames / "sandalwood_lesson_from_spa4.png");
    WndStoryActivity* lesson = WndStoryActivity::GetOpen();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->GetPageCount(), 1u);
    const struct
    {
        const char* window;
        const char* key;
    } words[] = {{"lblOrder", "sandalwood_lesson_order"},
                 {"lblCatch", "sandalwood_lesson_catch"},
                 {"lblLetFall", "sandalwood_lesson_let_fall"},
                 {"txtBesideKeeper", "sandalwood_lesson_text"}};
    for (const auto& word : words) {
        SCOPED_TRACE(word.window);
        const TWindow* shown = lesson->FindChild(word.window);
        ASSERT_NE(shown, nullptr);
        std::string text = "(no text)";
        if (const auto* label = KindCast<TText>(shown))
            text = label->GetText().CStr();
        else if (const auto* typed = KindCast<YOLT::Core::YoltText>(shown))
            text = typed->GetFullText().CStr();
        EXPECT_EQ(text, Localized(word.key));
        EXPECT_FALSE(text.empty());
    }
    // The keeper stands at the right of the page.
    auto* keeper = lesson->FindChild<YOLT::Core::YoltBitmap>("RightImage");
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(keeper->GetSprite(), nullptr);
    ASSERT_NE(keeper->GetSprite()->GetTexture(), nullptr);
    EXPECT_GT(keeper->GetSprite()->GetTexture()->GetWidth(), 0);

    // Done: the ready message, then the round.
    done = GameSession::FindShownOnTop("btnFinish");
    ASSERT_NE(done, nullptr);
    session.Click(*done);
    YOLT::Velmora::DialogAnswers dialogs(session);
    ASSERT_TRUE(step([&] {
        dialogs.Answer(session.GetGameTime());
        return game->IsPlayStarted();
    }));
    EXPECT_EQ(WndStoryActivity::GetOpen(), nullptr);
    session.Stop();
}

// The incense the grove gives shows in the spa: after a play, the first day of the first
// spa with an incense station (the mountain chalet) has it holding the stock, its number
// showing it.
TEST_F(SandalwoodPlay, TheIncenseMadeInTheGroveStandsAtTheSpasIncenseStation)
{
    GameSession session;
    std::string error;
    ASSERT_TRUE(session.Start(Options(1), error)) << error;
    SandalwoodPlayer player;
    const ActivityResult result = MiniGameDriver(session, player).Play();
    ASSERT_TRUE(result.finished) << result.error;
    const int stock = YOLT::Core::BaseGame::Instance()->GetUserData().GetIncenseStock();
    ASSERT_GT(stock, 0);

    TWindow* ok = GameSession::FindShownOnTop("btnOk");
    ASSERT_NE(ok, nullptr);
    session.Click(*ok);
    for (int update = 0; update < 2000 && MiniGameDriver::GetMiniGame() != nullptr; ++update)
        ASSERT_TRUE(session.Update());
    // A purchase mode before the day is left at once.
    ASSERT_TRUE(session.StartActivity(
        "spa4", 0,
        [] {
            return YOLT::Velmora::BaseLevel::GetCurrent() != nullptr ||
                   YOLT::Velmora::UpgradeActivity::GetCurrent() != nullptr;
        },
        error))
        << error;
    YOLT::Velmora::DialogAnswers answers(session);
    for (int update = 0; update < 4000 && YOLT::Velmora::BaseLevel::GetCurrent() == nullptr;
         ++update) {
        answers.Answer(session.GetGameTime());
        if (TWindow* finish = GameSession::FindShownOnTop("btnFinish"))
            session.Click(*finish);
        ASSERT_TRUE(session.Update());
    }
    ASSERT_NE(YOLT::Velmora::BaseLevel::GetCurrent(), nullptr) << "the day began";
    const YOLT::Velmora::StationIncense* incense = nullptr;
    for (YOLT::Velmora::Station* station : YOLT::Velmora::BaseLevel::GetCurrent()->GetStations()) {
        if (auto* found = KindCast<YOLT::Velmora::StationIncense>(station))
            incense = found;
    }
    ASSERT_NE(incense, nullptr) << "the mountain chalet has an incense station";
    EXPECT_EQ(incense->GetQuantity(), stock);
    EXPECT_EQ(incense->GetMarker().GetNumber(), stock);
    EXPECT_TRUE(incense->CanCallWorker()) << "a stick to light";
    // The room as the player sees it once the day's story is closed.
    for (int update = 0; update < 600; ++update) {
        answers.Answer(session.GetGameTime());
        session.Update();
    }
    const std::filesystem::path frames = FramesFolder();
    if (!frames.empty())
        session.WriteFrame(frames / "sandalwood_spa_incense.png");
    session.Stop();
}

// The score text: built at the start from the grove's "Score" animation, where the game
// window shows the score, and hidden; each paid order floats its points up from there
// (shown while its animation runs, hidden again at its end), also once the play is over;
// an order that pays nothing more (the score at its cap) shows nothing. The summary text
// names the play's counts.
TEST_F(SandalwoodPlay, APaidOrderFloatsItsPointsUpFromTheScore)
{
    GameSession session;
    std::string error;
    ASSERT_TRUE(session.Start(Options(1), error)) << error;
    SandalwoodPlayer player;
    const ActivityResult result = MiniGameDriver(session, player).Play();
    ASSERT_TRUE(result.finished) << result.error;
    auto* game = SandalwoodPlayer::GetGame();
    ASSERT_NE(game, nullptr);
    YOLT::Core::TextSprite* text = game->GetScoreText();
    YOLT::Core::Tweening::Animator* animator = game->GetScoreTextAnimator();
    ASSERT_NE(text, nullptr) << "the grove's animations have a Score table";
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FALSE(text->IsVisible());

    game->GetScore().SetScore(10.0f);
    game->CompleteCommand();
    EXPECT_EQ(std::string(text->GetText().CStr()), "+" + std::to_string(game->GetRewardPerCombo()));
    EXPECT_TRUE(animator->IsPlaying());
    int shownUpdates = 0;
    const std::filesystem::path frames = FramesFolder();
    for (int update = 0; update < 200 && animator->IsPlaying(); ++update) {
        game->Update();
        shownUpdates += text->IsVisible() ? 1 : 0;
        if (update == 20 && !frames.empty())
            session.WriteFrame(frames / "sandalwood_score_gain.png");
    }
    EXPECT_FALSE(animator->IsPlaying()) << "the points' rise ends";
    EXPECT_GT(shownUpdates, 30) << "long enough to read";
    EXPECT_FALSE(text->IsVisible());

    game->GetScore().SetScore(YOLT::SandalwoodMinigame::Sandalwood::kScoreCap);
    game->CompleteCommand();
    EXPECT_FALSE(animator->IsPlaying()) << "nothing was added at the cap";

    const std::string summary = game->FillStatsText().CStr();
    for (const std::string& part :
         {std::string("Orders filled:</outline> ") + std::to_string(game->GetCompletedCommands()),
          std::string("Wrong catches:</outline> ") + std::to_string(game->GetMistakes()),
          std::string("Points:</outline> 50")})
        EXPECT_NE(summary.find(part), std::string::npos) << summary;
    EXPECT_EQ(std::string(game->GetStatsTitle().CStr()), "sandalwood_stats_title");
    session.Stop();
}

using YOLT::SandalwoodMinigame::WndSandalwoodStats;

class WndSandalwoodStatsTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RegisterWindowType(WndSandalwoodStats::kTypeName,
                                             &WndSandalwoodStats::Create);
    }

    TEngineFixture mEngine;
};

TEST_F(WndSandalwoodStatsTest, ShownResultsDrawNoMoreFrames)
{
    TWindowManager& windows = mEngine.Windows();
    windows.RunScriptString(windows.GetTopModal(),
                            "MakeDialog { WndSandalwoodStats { name = 'WndEndOfGameStats', "
                            "x = 0, y = 0, w = 800, h = 600 } }");
    ASSERT_NE(windows.GetTopModal()->FindChild<WndSandalwoodStats>("WndEndOfGameStats"), nullptr);
    ExpectShownResultsDrawNoMoreFrames(mEngine);
}

} // namespace
