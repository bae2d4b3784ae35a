/*
 * Tests WndLevelStats in two ways. The first is its static text helpers, given a string lookup
 * (Keyed) that echoes back the key it was asked for. The second is live windows built from a Lua
 * dialog script inside a SpaHarness engine. The fixture opens each window from kWindow under a
 * fresh name, counts onDelay calls through the Lua global gDelayCalls, and tests a child's kShown
 * flag. ShowResults is driven with a started "garden" level, and the labels, pictures and stored
 * tip index are then checked. A separate layout test loads the game's own window script and font
 * and checks that each value fits on one line beside its label.
 */
#include "game/spa/ui/WndLevelStats.h"

#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/activity/ScoreRecord.h"
#include "game/core/data/GameUserData.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltText.h"
#include "game/spa/level/BaseLevel.h"
#include "tests/game/spa/stations/StationTestDoubles.h"
#include "tests/game/spa/support/SpaHarness.h"
#include "tests/support/EngineStateTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace YOLT::Velmora {
namespace {

// A string table that shows which key was asked for.
TString Keyed(const TString& key)
{
    // Wrapping the key in brackets lets the expected strings show which key the helper looked up,
    // e.g. "[tip_3]" or "[highscore]".
    return TString("[") + key + "]";
}

TEST(WndLevelStatsTextTest, TheComparisonFollowsTheOutcomeAndTheBestBefore)
{
    struct Case
    {
        int32_t rank;
        float previousBest, score;
        const char* text;
    };
    // Rank 1 shows the previous best at two decimals (130.456 gives "130.46"), or the not-won text
    // when the previous best is -1. Ranks 2 and 3 with -1 give the first-win text. Otherwise score
    // and best are compared, and a score equal to the best (120 vs 120) reads as worse.
    const Case cases[] = {
        {2, 120.0f, 120.0f, "<outline color='000000' size='0'>[you_did_worse]</outline>"},
        {3, 119.5f, 120.0f, "<outline color='000000' size='0'>[you_did_better]</outline>"},
        {2, 130.0f, 120.0f, "<outline color='000000' size='0'>[you_did_worse]</outline>"},
        {1, 130.456f, 20.0f, "[highscore] 130.46"},
        {1, 0.0f, 20.0f, "[highscore] 0.00"},
        {1, -1.0f, 20.0f, "[sublevel_has_not_been_won_yet]"},
        {2, -1.0f, 200.0f, "[won_sublevel_for_first_time]"},
        {3, -1.0f, 400.0f, "[won_sublevel_for_first_time]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            std::string(
                WndLevelStats::MakeComparisonText(c.rank, c.previousBest, c.score, &Keyed).CStr()),
            c.text);
    }
}

TEST(WndLevelStatsTextTest, TipsCycleFromZeroToFiveAndWonDaysRecallTheStory)
{
    // NextTipIndex steps 0 to 1 and 4 to 5, wraps 5 back to 0, and restarts any value outside the
    // cycle (-1, -7, 99) at 0.
    const std::pair<int, int> steps[] = {{-1, 0}, {0, 1}, {4, 5}, {5, 0}, {-7, 0}, {99, 0}};
    for (auto [stored, next] : steps)
        EXPECT_EQ(WndLevelStats::NextTipIndex(stored), next) << stored;
    // The two calls differ in the first and last arguments. With 1 and 0 the text is the tip key
    // for 3. With 3 and 2 it is the story recap key built from "spa1" and 3.
    EXPECT_EQ(std::string(WndLevelStats::MakeTipText(1, 3, "spa1", 0, &Keyed).CStr()),
              "<br><outline color='000000' size='0'>[tip_3]</outline>");
    EXPECT_EQ(std::string(WndLevelStats::MakeTipText(3, 3, "spa1", 2, &Keyed).CStr()),
              "<br><outline color='000000' size='0'>[story_spa1_3_recap]</outline>");
}

// A printf format: %s takes the window's name and %d its delay. onDelay bumps the Lua global
// gDelayCalls so the test can count calls. The 'deep' Text nested inside the Bitmap 'box' checks
// hiding at any depth, and the other names are the children ShowResults fills.
constexpr const char* kWindow =
    "MakeDialog { WndLevelStats { name = '%s', x = 0, y = 0, w = 800, h = 600,"
    " delay = %d, onDelay = function() gDelayCalls = (gDelayCalls or 0) + 1 end,"
    " YoltText { name = 'txtStageCompletion', x = 0, y = 0, w = 200, h = 20, label = '' },"
    " YoltText { name = 'txtTips', x = 0, y = 30, w = 200, h = 20, label = '' },"
    " Bitmap { name = 'box', x = 0, y = 60, w = 100, h = 100,"
    "   Text { name = 'deep', x = 0, y = 0, w = 50, h = 20, label = 'x' } },"
    " YoltBitmap { name = 'bmpBadge', x = 0, y = 200 },"
    " YoltBitmap { name = 'bmpJade', x = 0, y = 220 },"
    " YoltBitmap { name = 'bmpMentor', x = 600, y = 220 },"
    " YoltText { name = 'txtMinimumScore', x = 300, y = 0, w = 100, h = 20, label = '' },"
    " YoltText { name = 'txtExpertScore', x = 300, y = 30, w = 100, h = 20, label = '' },"
    " YoltText { name = 'txtTotal', x = 300, y = 60, w = 100, h = 20, label = '' },"
    " YoltText { name = 'txtTotalCents', x = 400, y = 60, w = 30, h = 20, label = '' },"
    " Bitmap { name = 'btnRetry', x = 0, y = 300, w = 10, h = 10 } } }";

class WndLevelStatsTest : public EngineStateTest
{
protected:
    // With the results' portraits of the garden: the lost day's 30 wide, the won day's 40.
    void SetUp() override
    {
        // Each picture has a height of its own (50 for Jade, 60 for the garden) and a width by
        // outcome (40 for agree, 30 for no_agree), so a loaded bitmap's size tells which file it
        // came from.
        SpaHarness::Options options;
        options.content = {
            {"common/screens/stats/jade_agree.png", Testing::PicturePng(40, 50)},
            {"common/screens/stats/jade_no_agree.png", Testing::PicturePng(30, 50)},
            {"common/screens/stats/garden/agree.png", Testing::PicturePng(40, 60)},
            {"common/screens/stats/garden/no_agree.png", Testing::PicturePng(30, 60)},
        };
        ASSERT_TRUE(mHarness.Start(options));
    }

    // Each window under a name of its own (the earlier ones stay open).
    WndLevelStats* Open(int delay)
    {
        // Names run stats0, stats1 and so on. FindChild then finds this window rather than one
        // left open by an earlier case.
        const std::string name = "stats" + std::to_string(mOpened++);
        char script[1024];
        // The formatted script must fit in the 1024-byte buffer, or snprintf cuts it short.
        std::snprintf(script, sizeof(script), kWindow, name.c_str(), delay);
        TModalWindow* root = mHarness.Engine().Windows().GetRootWindow();
        mHarness.Engine().Windows().RunScriptString(root, script);
        return KindCast<WndLevelStats>(root->FindChild(name.c_str()));
    }

    int DelayCalls()
    {
        TScript& script = mHarness.Engine().WindowScript();
        // The chunk returns the counter, taking nil as 0 through "or 0", and PopNumber takes that
        // value off the Lua stack.
        script.DoLuaString("return gDelayCalls or 0", -1, 1);
        return static_cast<int>(script.PopNumber());
    }

    static bool Shown(WndLevelStats& window, const char* name)
    {
        // The result of FindChild is dereferenced unchecked, so the name must exist in the window.
        return (window.FindChild(name)->GetFlags() & TWindow::kShown) != 0;
    }

    SpaHarness mHarness;
    int mOpened = 0;
};

TEST_F(WndLevelStatsTest, LabelsStartHiddenAtAnyDepthAndShowAllLabelsRevealsThem)
{
    // A negative delay never calls onDelay (see the delay test), so nothing else runs here.
    WndLevelStats* window = Open(-1);
    ASSERT_NE(window, nullptr);
    for (const char* name : {"txtStageCompletion", "txtTips", "deep"})
        EXPECT_FALSE(Shown(*window, name)) << name;
    // The Bitmap stays shown: only the text widgets start hidden.
    EXPECT_TRUE(Shown(*window, "box")) << "only labels hide";
    // ShowAllLabels is called as a Lua global from the window script's state.
    mHarness.Engine().WindowScript().DoLuaString("ShowAllLabels()");
    for (const char* name : {"txtStageCompletion", "txtTips", "deep"})
        EXPECT_TRUE(Shown(*window, name)) << name;
}

TEST_F(WndLevelStatsTest, TheDelayCallsOnDelayOnceWhenItRunsOut)
{
    struct Case
    {
        int delay;
        int callsAfterOneStep;
        int callsLater;
    };
    // Delay 1 fires after one period. Delay 3 has fired only by the later steps. 0 and -1 never
    // fire. callsLater stays at 1, so a delay fires once and not again.
    const Case cases[] = {{1, 1, 1}, {3, 0, 1}, {0, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        // Windows from earlier cases stay open, so the counter is reset to make each case count
        // from zero.
        mHarness.Engine().WindowScript().DoLuaString("gDelayCalls = 0");
        WndLevelStats* window = Open(c.delay);
        ASSERT_NE(window, nullptr);
        mHarness.Engine().Step(WndLevelStats::kPeriodMs);
        EXPECT_EQ(DelayCalls(), c.callsAfterOneStep);
        for (int i = 0; i < 10; ++i)
            mHarness.Engine().Step(WndLevelStats::kPeriodMs);
        EXPECT_EQ(DelayCalls(), c.callsLater);
    }
}

// Besides the texts: Jade's and the mentor's pictures by the outcome, each in a window
// of its size (the script gives none), and the day's two targets.
TEST_F(WndLevelStatsTest, ResultsShowTheOutcomePicturesTargetsBadgeRetryAndMoveTheTipOn)
{
    struct Case
    {
        float score;
        int32_t rank;
        bool retryShown, badgeShown;
        int tipAfter;
        int pictureWidth; // the pictures of this outcome are this wide
    };
    // The garden's second day: minimum 150, expert 300.
    const Case cases[] = {
        {100.0f, 1, true, false, 0, 30},
        {100.0f, 1, true, false, 1, 30},
        {200.0f, 2, false, false, 1, 40},
        {320.0f, 3, false, true, 1, 40},
    };
    BaseLevel* level = mHarness.StartLevel("garden", 1);
    ASSERT_NE(level, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        WndLevelStats* window = Open(-1);
        ASSERT_NE(window, nullptr);
        level->GetScore().SetScore(c.score);
        // Earnings add up across cases on the same level; this test checks none of the totals.
        level->AddEarnings(10.75f, 2.5f);
        window->ShowResults(level, c.rank, -1.0f);
        EXPECT_EQ(Shown(*window, "btnRetry"), c.retryShown);
        EXPECT_EQ(Shown(*window, "bmpBadge"), c.badgeShown);
        EXPECT_EQ(Core::BaseGame::Instance()->GetUserData().GetTipIndex(), c.tipAfter);
        auto* tips = window->FindChild<Core::YoltText>("txtTips");
        ASSERT_NE(tips, nullptr);
        EXPECT_GT(tips->GetFullText().Length(), 0);
        auto* jade = window->FindChild<Core::YoltBitmap>("bmpJade");
        auto* mentor = window->FindChild<Core::YoltBitmap>("bmpMentor");
        ASSERT_NE(jade, nullptr);
        ASSERT_NE(mentor, nullptr);
        // The script gives the bitmaps no size, so their width and height come from the loaded
        // picture.
        EXPECT_EQ(jade->GetWidth(), c.pictureWidth);
        EXPECT_EQ(jade->GetHeight(), 50);
        EXPECT_EQ(mentor->GetWidth(), c.pictureWidth);
        EXPECT_EQ(mentor->GetHeight(), 60);
        auto* minimum = window->FindChild<Core::YoltText>("txtMinimumScore");
        auto* expert = window->FindChild<Core::YoltText>("txtExpertScore");
        ASSERT_NE(minimum, nullptr);
        ASSERT_NE(expert, nullptr);
        // The targets have whole dollars only, like FormatScoreTarget: "$150", "$300".
        EXPECT_EQ(std::string(minimum->GetFullText().CStr()), "$150");
        EXPECT_EQ(std::string(expert->GetFullText().CStr()), "$300");
    }
}

// The day's total reads as the score bar read: the same dollars (the total's "$ %i"),
// and its cents beside it as the bar's cents ("05" for five).
TEST_F(WndLevelStatsTest, TheTotalAndItsCentsReadAsTheScoreBarRead)
{
    // Totals are money plus tip: 150 + 19.6 gives "169" and "60", 12 + 0.05 gives "12" and "05",
    // and 1144.5 + 0.25 gives "1144" and "75".
    BaseLevel* level = mHarness.StartLevel("garden", 1);
    ASSERT_NE(level, nullptr);
    const struct
    {
        float money;
        float tip;
        const char* dollars;
        const char* cents;
    } cases[] = {{150.0f, 19.6f, "169", "60"},
                 {12.0f, 0.05f, "12", "05"},
                 {0.0f, 0.0f, "0", "00"},
                 {1144.5f, 0.25f, "1144", "75"}};
    TModalWindow* root = mHarness.Engine().Windows().GetRootWindow();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.dollars);
        // RetryLevel comes before each case so the expected totals are those of that case alone.
        level->RetryLevel();
        level->AddEarnings(test.money, test.tip);
        WndLevelStats* window = Open(-1);
        ASSERT_NE(window, nullptr);
        window->ShowResults(level, 2, -1.0f);
        const auto shown = [window](const char* name) {
            const auto* label = window->FindChild<Core::YoltText>(name);
            return label != nullptr ? std::string(label->GetFullText().CStr()) : std::string("-");
        };
        // The score bar's labels are plain TText, read with GetText, while the results labels are
        // YoltText read with GetFullText. A missing label gives "-" so the comparison fails
        // readably.
        const auto text = [](TWindow* parent, const char* name) {
            const TText* label = parent->FindChild<TText>(name);
            return label != nullptr ? std::string(label->GetText().CStr()) : std::string("-");
        };
        EXPECT_EQ(shown("txtTotal"), std::string("$ ") + test.dollars);
        EXPECT_EQ(shown("txtTotalCents"), std::string(".") + test.cents);
        // The score bar's texts of the same day.
        EXPECT_EQ(text(root, BaseLevel::kScoreText), std::string("$") + test.dollars + ".");
        EXPECT_EQ(text(root, BaseLevel::kScoreCentsText), test.cents);
    }
}

// The game's own results window (its script and its font): every row's value stands on
// one line in its box, the day's total too when it runs to four or five figures.
class WndLevelStatsLayoutTest : public EngineStateTest
{
protected:
    static std::string ReadWhole(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(WndLevelStatsLayoutTest, EveryValueStandsOnOneLineUpToAFiveFigureTotal)
{
    constexpr const char* kScript = "scripts/windows/wndlevelstats.lua";
    constexpr const char* kFont = "fonts/arial_rounded.mvec";
    SpaHarness::Options options;
    // The script comes from the source tree and the font from the build tree's assets. Only the
    // font's content is checked for emptiness.
    options.content.emplace_back(kScript,
                                 ReadWhole(std::string(VELMORA_SOURCE_DIR) + "/assets/" + kScript));
    options.content.emplace_back(kFont,
                                 ReadWhole(std::string(VELMORA_BINARY_DIR) + "/assets/" + kFont));
    ASSERT_FALSE(options.content.back().second.empty()) << kFont;
    SpaHarness harness;
    ASSERT_TRUE(harness.Start(options));
    BaseLevel* level = harness.StartLevel("garden", 1);
    ASSERT_NE(level, nullptr);
    TModalWindow* root = harness.Engine().Windows().GetRootWindow();
    harness.Engine().Windows().RunScriptFile(root, kScript);
    // The game's script names its window "WndLevelStats".
    auto* window = KindCast<WndLevelStats>(root->FindChild("WndLevelStats"));
    ASSERT_NE(window, nullptr);
    const char* const values[] = {"txtServedCustomers", "txtAngryCustomers", "txtSentHomeCustomers",
                                  "txtMinimumScore",    "txtExpertScore",    "txtTotal"};
    // Totals of two, four and five whole figures.
    for (const float money : {12.0f, 1144.94f, 99999.0f}) {
        SCOPED_TRACE(money);
        // Only the difference is added, so money plus tips equal the case's total: after 12, the
        // next step adds 1144.94 - 12.
        level->AddEarnings(money - level->GetMoneyTotal() - level->GetTipTotal(), 0.0f);
        window->ShowResults(level, 3, -1.0f);
        for (const char* name : values) {
            SCOPED_TRACE(name);
            auto* text = window->FindChild<Core::YoltText>(name);
            ASSERT_NE(text, nullptr);
            ASSERT_NE(text->GetSprite(), nullptr);
            EXPECT_EQ(text->GetSprite()->GetLineCount(), 1) << text->GetFullText().CStr();
            // Its label ends where its box begins.
            TWindow* label = window->FindChild((std::string("lbl") + name).c_str());
            ASSERT_NE(label, nullptr);
            EXPECT_LE(label->GetLeft() + label->GetWidth(), text->GetLeft());
        }
    }
}

} // namespace
} // namespace YOLT::Velmora
