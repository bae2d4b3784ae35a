/*
 * Checks the mixer's end-of-game stats window on a started engine fixture. SetUp registers the
 * window type, Open builds the window from a dialog script, and each test then calls LayOut or
 * FillStats directly. Place turns a child into "missing", "hidden" or its "left,top", so expected
 * layouts compare as plain strings. The tests cover the treatment layout for each tier, the texts
 * FillStats writes from a Mixer, its refusal of another minigame, and a dialog that lacks most of
 * its children.
 */
#include "game/minigames/mixer/WndMixerStats.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/BaseMiniGame.h"
#include "game/minigames/mixer/Mixer.h"
#include "tests/game/core/windows/ResultsAtRest.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::MixerMinigame::Mixer;
using YOLT::MixerMinigame::WndMixerStats;

// The pictures at 260, 400, 540 and their counts 64 to the left of each; the butter
// picture is the first child, so a missing chocolate picture can be tested.
constexpr const char* kStatsScript =
    "MakeDialog { WndMixerStats { name = 'WndEndOfGameStats', x = 0, y = 0, w = 800, h = 600,"
    " Window { name = 'bmpButter', x = 540, y = 306, w = 56, h = 64 },"
    " Window { name = 'bmpChocolate', x = 260, y = 306, w = 56, h = 64 },"
    " Window { name = 'bmpAloe', x = 400, y = 306, w = 56, h = 64 },"
    " Text { name = 'txtTreatmentsChocolate', x = 196, y = 322, w = 60, h = 32, label = '' },"
    " Text { name = 'txtTreatmentsAloe', x = 336, y = 322, w = 60, h = 32, label = '' },"
    " Text { name = 'txtTreatmentsButter', x = 476, y = 322, w = 60, h = 32, label = '' },"
    " Text { name = 'txtTitle', x = 0, y = 0, w = 60, h = 32, label = '' },"
    " Text { name = 'txtStageCompletion', x = 0, y = 40, w = 60, h = 32, label = '' },"
    " Text { name = 'txtWheels', x = 0, y = 80, w = 60, h = 32, label = '' } } }";

// SetUp must register WndMixerStats::Create under the script's type name before any Open runs,
// because every dialog script names that type; if the engine fails to start, the test stops there.
class WndMixerStatsTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        mEngine.Windows().RegisterWindowType("WndMixerStats", &WndMixerStats::Create);
    }

    // Runs the script on the current top modal and then searches the new top modal, so the result
    // is the window that the script's MakeDialog opened; it is null when that modal has no
    // WndMixerStats named WndEndOfGameStats.
    WndMixerStats* Open(const char* script = kStatsScript)
    {
        mEngine.Windows().RunScriptString(mEngine.Windows().GetTopModal(), script);
        return mEngine.Windows().GetTopModal()->FindChild<WndMixerStats>("WndEndOfGameStats");
    }

    // Absence is checked before visibility, and visibility before position, so a hidden child
    // reports "hidden" whatever its rect; only shown children give "left,top".
    std::string Place(WndMixerStats& stats, const char* name)
    {
        const TWindow* child = stats.FindChild(name);
        if (child == nullptr)
            return "missing";
        if ((child->GetFlags() & TWindow::kShown) == 0)
            return "hidden";
        return std::to_string(child->GetRect().left) + "," + std::to_string(child->GetRect().top);
    }

    TEngineFixture mEngine;
};

// Opening the default dialog must give results that, once shown, draw no further frames.
TEST_F(WndMixerStatsTest, ShownResultsDrawNoMoreFrames)
{
    ASSERT_NE(Open(), nullptr);
    ExpectShownResultsDrawNoMoreFrames(mEngine);
}

// Worked layouts: tier 1 keeps only chocolate, at 400; tier 2 puts chocolate and aloe at 320 and
// 480, 80 either side of 400; tier 3 keeps the script's places. In tiers 1 and 2 each count lands
// 60 left of its picture (340, 260, 420) instead of the script's 64, and the rows keep their y of
// 306 and 322.
TEST_F(WndMixerStatsTest, TheTreatmentsAreLaidOutForTheTier)
{
    const struct
    {
        int32_t tier;
        const char* chocolate;
        const char* chocolateCount;
        const char* aloe;
        const char* aloeCount;
        const char* butter;
    } cases[] = {
        // The middle between the butter and the chocolate pictures is 400.
        {1, "400,306", "340,322", "hidden", "hidden", "hidden"},
        {2, "320,306", "260,322", "480,306", "420,322", "hidden"},
        {3, "260,306", "196,322", "400,306", "336,322", "540,306"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.tier);
        // Each case opens a dialog of its own over the ones before. Opening laid it out for
        // a player without progress (tier 1): back to the script's places for the case.
        WndMixerStats* stats = Open();
        ASSERT_NE(stats, nullptr);
        // Only chocolate is moved back, since tier 1 hides aloe and butter without moving them;
        // showing all four again restores the script's layout before LayOut runs for the case's
        // tier.
        stats->FindChild("bmpChocolate")->MoveTo(260, 306);
        stats->FindChild("txtTreatmentsChocolate")->MoveTo(196, 322);
        for (const char* name :
             {"bmpAloe", "txtTreatmentsAloe", "bmpButter", "txtTreatmentsButter"})
            stats->FindChild(name)->SetFlags(stats->FindChild(name)->GetFlags() | TWindow::kShown);
        stats->LayOut(test.tier);
        EXPECT_EQ(Place(*stats, "bmpChocolate"), test.chocolate);
        EXPECT_EQ(Place(*stats, "txtTreatmentsChocolate"), test.chocolateCount);
        EXPECT_EQ(Place(*stats, "bmpAloe"), test.aloe);
        EXPECT_EQ(Place(*stats, "txtTreatmentsAloe"), test.aloeCount);
        EXPECT_EQ(Place(*stats, "bmpButter"), test.butter);
    }
}

// A new Mixer has no wheels and no treatments, so FillStats writes "0" and "x 0" counts and some
// completion text; the crown is shown at rank 3 but not at rank 2.
TEST_F(WndMixerStatsTest, TheMixersCountsFillTheTextsAndOtherMinigamesAreRefused)
{
    WndMixerStats* stats = Open();
    ASSERT_NE(stats, nullptr);
    Mixer mixer;
    // rank and value are passed as variables, the way FillStats takes them; value starts at -1 and
    // is never checked afterwards.
    int32_t rank = 2;
    float value = -1.0f;
    EXPECT_TRUE(stats->FillStats(mixer, rank, value));
    const auto text = [&](const char* name) {
        return std::string(stats->FindChild<TText>(name)->GetText().CStr());
    };
    EXPECT_EQ(text("txtWheels"), "0");
    EXPECT_EQ(text("txtTreatmentsChocolate"), "x 0");
    EXPECT_EQ(text("txtTreatmentsButter"), "x 0");
    EXPECT_NE(text("txtStageCompletion"), "");
    EXPECT_FALSE(stats->IsCrownShown());
    rank = 3;
    stats->FillStats(mixer, rank, value);
    EXPECT_TRUE(stats->IsCrownShown());

    // A BaseMiniGame that is not a Mixer and overrides only what this test needs, giving FillStats
    // a game to refuse.
    class OtherMiniGame final : public YOLT::Core::BaseMiniGame
    {
    public:
        void ResetGame() override {}
        TString GetStatsWindowScript() const override { return ""; }
    } other;
    // A marker text that must still read "kept" after the refused call, which shows that a refusal
    // writes nothing.
    stats->FindChild<TText>("txtWheels")->SetText("kept");
    EXPECT_FALSE(stats->FillStats(other, rank, value));
    EXPECT_EQ(text("txtWheels"), "kept");
}

// The script holds only txtWheels, with no pictures, count texts or other summary texts; LayOut
// for every tier and FillStats must pass over the absent children and still fill in the wheels
// count.
TEST_F(WndMixerStatsTest, AMissingWindowIsSkipped)
{
    WndMixerStats* stats = Open("MakeDialog { WndMixerStats { name = 'WndEndOfGameStats', "
                                "w = 800, h = 600, Text { name = 'txtWheels', w = 60, h = 30, "
                                "label = '' } } }");
    ASSERT_NE(stats, nullptr);
    for (int32_t tier : {1, 2, 3})
        stats->LayOut(tier);
    Mixer mixer;
    int32_t rank = 2;
    float value = 0.0f;
    EXPECT_TRUE(stats->FillStats(mixer, rank, value));
    EXPECT_EQ(std::string(stats->FindChild<TText>("txtWheels")->GetText().CStr()), "0");
}

} // namespace
