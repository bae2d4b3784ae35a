/*
 * Checks WndMeditationStats, the end-of-game results window of the meditation minigame. The
 * fixture starts the engine and registers the window type. Open runs a dialog script on the top
 * modal that makes the window with five empty text fields, and Text reads one field back.
 * FillStats from a MeditationMiniGame writes the counts, the outcome and the reward; from any
 * other minigame it returns false and writes nothing.
 */
#include "game/minigames/meditation/WndMeditationStats.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/minigames/meditation/MeditationMiniGame.h"
#include "tests/game/core/windows/ResultsAtRest.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::SpaMeditation::MeditationMiniGame;
using YOLT::SpaMeditation::WndMeditationStats;

// The text names are the fields FillStats writes; they start empty, so an untouched field reads as
// an empty string.
constexpr const char* kMeditationStatsScript =
    "MakeDialog { WndMeditationStats { name = 'WndEndOfGameStats', x = 0, y = 0, w = 800,"
    " h = 600,"
    " Text { name = 'txtTitle', x = 0, y = 0, w = 60, h = 32, label = '' },"
    " Text { name = 'txtStageCompletion', x = 0, y = 40, w = 60, h = 32, label = '' },"
    " Text { name = 'txtDreams', x = 0, y = 80, w = 60, h = 32, label = '' },"
    " Text { name = 'txtNightmares', x = 0, y = 120, w = 60, h = 32, label = '' },"
    " Text { name = 'txtValue', x = 0, y = 160, w = 60, h = 32, label = '' } } }";

class WndMeditationStatsTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        // The type must be registered before Open, because the dialog script names it.
        mEngine.Windows().RegisterWindowType("WndMeditationStats", &WndMeditationStats::Create);
    }

    WndMeditationStats* Open()
    {
        mEngine.Windows().RunScriptString(mEngine.Windows().GetTopModal(), kMeditationStatsScript);
        return mEngine.Windows().GetTopModal()->FindChild<WndMeditationStats>("WndEndOfGameStats");
    }

    static std::string Text(WndMeditationStats& stats, const char* name)
    {
        const TText* text = stats.FindChild<TText>(name);
        // "(none)" tells a missing field apart from an empty one.
        return text != nullptr ? std::string(text->GetText().CStr()) : "(none)";
    }

    TEngineFixture mEngine;
};

TEST_F(WndMeditationStatsTest, ShownResultsDrawNoMoreFrames)
{
    ASSERT_NE(Open(), nullptr);
    ExpectShownResultsDrawNoMoreFrames(mEngine);
}

// Three burst relaxing thoughts should show as 3 and a score of 12 as 12. The rank from
// GetResultRank must come out as 2, which shows the "you_won" string.
TEST_F(WndMeditationStatsTest, TheResultsNameTheBurstAndCaughtThoughtsAndTheReward)
{
    WndMeditationStats* stats = Open();
    ASSERT_NE(stats, nullptr);
    MeditationMiniGame game;
    for (int i = 0; i < 3; ++i)
        game.CountRelaxingDestroyed();
    game.GetScore().Add(12.0f);
    int32_t rank = game.GetResultRank();
    float value = 0.0f;
    ASSERT_TRUE(stats->FillStats(game, rank, value));
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(Text(*stats, "txtStageCompletion"),
              std::string(TPlatform::GetInstance()->GetStringTable().GetString("you_won").CStr()));
    EXPECT_EQ(Text(*stats, "txtDreams"), "3");
    EXPECT_EQ(Text(*stats, "txtNightmares"), "12");
    // No bonus earned yet (no player's record here): the reward's base.
    EXPECT_EQ(Text(*stats, "txtValue"), "$ 80");
    EXPECT_FALSE(stats->IsCrownShown());
}

TEST_F(WndMeditationStatsTest, AnotherMinigameLeavesTheWindowUnfilled)
{
    WndMeditationStats* stats = Open();
    ASSERT_NE(stats, nullptr);
    // Any BaseMiniGame other than the meditation one; the two overrides do nothing.
    class OtherMiniGame final : public YOLT::Core::BaseMiniGame
    {
    public:
        void ResetGame() override {}
        TString GetStatsWindowScript() const override { return TString(); }
    };
    OtherMiniGame other;
    int32_t rank = 2;
    float value = 0.0f;
    // The rank starts at 2 here, but FillStats must still refuse this game and leave txtDreams
    // empty.
    EXPECT_FALSE(stats->FillStats(other, rank, value));
    EXPECT_EQ(Text(*stats, "txtDreams"), "");
}

} // namespace
