// The high-score table: the five stored places fill the name and score texts in their
// order, best first (a place no day has filled with an empty name and "$ 0.00"), a table
// whose rows the script left out fills the rest, and the menu's High scores opens it and
// its Back closes it.

#include "game/shell/WndHighScores.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TText.h"
#include "game/core/data/UserManager.h"
#include "tests/game/shell/FrontEnd.h"

#include <gtest/gtest.h>

namespace YOLT::Velmora {
namespace {

using Core::UserManager;

class HighScores : public FrontEnd
{
protected:
    // Three players' days: Ann 120.5, Ben 300, Ann 75.25.
    static void PlayDays()
    {
        UserManager& users = UserManager::Instance();
        users.InsertUser("Ann");
        users.AddHighScore(120.5f);
        users.InsertUser("Ben");
        users.AddHighScore(300.0f);
        users.InsertUser("Ann");
        users.AddHighScore(75.25f);
    }

    static TString Label(TWindow& window, const char* format, int row)
    {
        auto* text = window.FindChild<TText>(TString::Printf(format, row));
        return text != nullptr ? text->GetLabel() : TString("(none)");
    }
};

// The table always holds five places: those no day has filled yet show an empty name and
// "$ 0.00", on a first start (every place) as after three days (the last two).
TEST_F(HighScores, TheMenusTableListsTheStoredScoresBestFirst)
{
    struct TRow
    {
        const char* name;
        const char* score;
    };
    const TRow empty{"", "$ 0.00"};
    const struct
    {
        const char* name;
        bool played;
        TRow rows[5];
    } cases[] = {
        {"a first start", false, {empty, empty, empty, empty, empty}},
        {"three days",
         true,
         {{"Ben", "$ 300.00"}, {"Ann", "$ 120.50"}, {"Ann", "$ 75.25"}, empty, empty}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.played)
            PlayDays();
        auto* table = OpenFromMenu<WndHighScores>("btnHighScores", "WndHighScores");
        ASSERT_NE(table, nullptr);
        WriteFrameIfAsked(mSession, c.played ? "high_scores.png" : "high_scores_first_start.png");
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(Label(*table, WndHighScores::kNameFormat, row), TString(c.rows[row].name));
            EXPECT_EQ(Label(*table, WndHighScores::kScoreFormat, row), TString(c.rows[row].score));
        }
        EXPECT_TRUE(BackToMenu("btnBack"));
    }
}

TEST_F(HighScores, RowsTheScriptLeftOutAreSkipped)
{
    PlayDays();
    TModalWindow* menu = SpaSession::GetTopModal();
    GetWindowManager()->RunScriptString(
        menu,
        "MakeDialog { WndHighScores { name = 'partial', x = 0, y = 0, w = 400, h = 300,"
        " Text { name = 'txtPlayerName1', x = 0, y = 0, w = 200, h = 40, label = '' },"
        " Text { name = 'txtPlayerScore0', x = 0, y = 50, w = 200, h = 40, label = '' },"
        " Text { name = 'txtPlayerScore9', x = 0, y = 100, w = 200, h = 40, label = '#-' } } }");
    auto* table = menu->FindChild<WndHighScores>("partial");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Label(*table, WndHighScores::kNameFormat, 1), TString("Ann"));
    EXPECT_EQ(Label(*table, WndHighScores::kScoreFormat, 0), TString("$ 300.00"));
    EXPECT_EQ(Label(*table, WndHighScores::kScoreFormat, 9), TString("-")) << "no tenth score";
}

} // namespace
} // namespace YOLT::Velmora
