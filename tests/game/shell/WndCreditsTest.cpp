// The rolling credits: how a credits text splits into lines (a table of texts), the file
// read up to its first 1024 bytes, a missing file, and the lines' motion on the session's
// clock: standing still at speed 0, rising at their speed between the start and the
// final line, and starting again once the last has passed the final line. Then the
// credits from the main menu: the game's own file, rolling, and Back.

#include "game/shell/WndCredits.h"

#include "engine/foundation/files/TMemoryFile.h"
#include "engine/ui/manager/TWindowManager.h"
#include "game/shell/CreditLine.h"
#include "tests/game/shell/FrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

TEST(CreditsText, SplitsIntoTheLinesEndedByABar)
{
    const struct
    {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Spa|Jade|Thanks|", {"Spa", "Jade", "Thanks"}},
        {"Spa|Jade|Thanks", {"Spa", "Jade"}}, // the last line lacks its bar
        {"", {}},
        {"no bar at all", {}},
        {"|", {""}},
        {"Spa||Jade|", {"Spa", "", "Jade"}},
        {"with spaces  |  |", {"with spaces  ", "  "}},
        {"Spa|\nJade|\r\n|\nThanks|\n", {"Spa", "Jade", "", "Thanks"}}, // breaks after bars
        {"Spa\nand Jade|", {"Spa\nand Jade"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TString> lines = WndCredits::SplitLines(c.text);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(std::string(lines[i].CStr()), c.lines[i]) << i;
    }
}

class Credits : public FrontEnd
{
protected:
    void TearDown() override
    {
        for (const char* name : kFiles)
            RegisterMemoryFile(name, nullptr, 0);
        FrontEnd::TearDown();
    }

    // A credits window over the main menu, built from the file with these values.
    WndCredits* Build(const char* file, int fontSize, int start, int final, float speed)
    {
        TModalWindow* menu = SpaSession::GetTopModal();
        const TString script = TString::Printf(
            "MakeDialog { WndCredits { name = 'testCredits', x = 0, y = 0, w = 800, h = 600, "
            "creditsFile = '%s', fontSize = %d, initialPosY = %d, finalPosY = %d, speed = %g } }",
            file, fontSize, start, final, static_cast<double>(speed));
        GetWindowManager()->RunScriptString(menu, script);
        return menu->FindChild<WndCredits>("testCredits");
    }

    void Register(const char* name, const std::string& text)
    {
        mTexts.push_back(text);
        RegisterMemoryFile(name, mTexts.back().data(), mTexts.back().size());
    }

    std::string Log() const
    {
        std::ifstream file(mSession.LogFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static constexpr const char* kFiles[] = {"test/credits.txt", "test/long.txt"};
    std::vector<std::string> mTexts = std::vector<std::string>();
};

TEST_F(Credits, AFileLongerThan1024BytesIsCutAndAMissingOneShowsNothing)
{
    mTexts.reserve(2);
    std::string text;
    for (int i = 0; i < 80; ++i)
        text += TString::Printf("credit line %02d|", i).CStr(); // 15 bytes each
    Register("test/long.txt", text);
    WndCredits* credits = Build("test/long.txt", 20, 400, 100, 0.0f);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->GetLineCount(), 1024u / 15u) << "the line cut at byte 1024 is left out";
    EXPECT_EQ(std::string(credits->GetTextLines().back().CStr()), "credit line 67");
    EXPECT_NE(Log().find("\"test/long.txt\" is longer than 1024 bytes"), std::string::npos);

    WndCredits* missing = Build("test/missing.txt", 20, 400, 100, 10.0f);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetLineCount(), 0u);
    EXPECT_NE(Log().find("credits: cannot open \"test/missing.txt\""), std::string::npos);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(mSession.Update()) << "an empty roll goes on";
}

TEST_F(Credits, AtSpeedZeroTheLinesStandStill)
{
    mTexts.reserve(2);
    Register("test/credits.txt", "Spa|Jade|Thanks|");
    WndCredits* credits = Build("test/credits.txt", 20, 400, 100, 0.0f);
    ASSERT_NE(credits, nullptr);
    ASSERT_EQ(credits->GetLineCount(), 3u);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(mSession.Update());
    for (size_t i = 0; i < credits->GetLineCount(); ++i) {
        EXPECT_FLOAT_EQ(credits->GetLine(i).GetY(), 400.0f + 20.0f * static_cast<float>(i));
        EXPECT_EQ(credits->GetLine(i).IsShown(), i == 0) << i;
    }
}

// Lines rise at their speed, keep their spacing, show only between the start and the
// final line, and all start again once the last one has passed the final line.
TEST_F(Credits, LinesRiseBetweenTheTwoLinesAndStartAgainAfterTheLast)
{
    mTexts.reserve(2);
    Register("test/credits.txt", "Spa|Jade|Thanks|");
    const int start = 400;
    const int final = 100;
    const int size = 20;
    WndCredits* credits = Build("test/credits.txt", size, start, final, 200.0f);
    ASSERT_NE(credits, nullptr);
    float lowest = 1e9f;
    bool rose = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (size_t i = 0; i < credits->GetLineCount(); ++i) {
                const CreditLine& line = credits->GetLine(i);
                const float y = line.GetY();
                lowest = std::min(lowest, y);
                rose = rose || y < start - 1.0f;
                if (line.IsShown()) {
                    EXPECT_LE(y, static_cast<float>(start) + 0.001f) << i;
                    EXPECT_GE(y, static_cast<float>(final)) << i;
                } else if (y < start - 1.0f && y >= final) {
                    ADD_FAILURE() << "line " << i << " hidden at " << y;
                }
                if (i > 0) {
                    EXPECT_NEAR(y - credits->GetLine(i - 1).GetY(), size, 0.01f);
                }
            }
            return credits->GetRounds() == 1;
        },
        4000));
    EXPECT_TRUE(rose);
    EXPECT_LT(lowest, static_cast<float>(final)) << "the first line went past the final line";
    for (size_t i = 0; i < credits->GetLineCount(); ++i) {
        EXPECT_FLOAT_EQ(credits->GetLine(i).GetY(), start + size * static_cast<float>(i));
        EXPECT_FALSE(credits->GetLine(i).IsShown());
    }
    ASSERT_TRUE(mSession.Update());
    ASSERT_TRUE(mSession.Update());
    EXPECT_LT(credits->GetLine(0).GetY(), static_cast<float>(start)) << "rising again";
    EXPECT_TRUE(credits->GetLine(0).IsShown());
}

TEST_F(Credits, TheMenusCreditsRollTheGamesFileAndBackLeadsToTheMenu)
{
    WndCredits* credits = OpenFromMenu<WndCredits>("btnCredits", "WndCredits");
    ASSERT_NE(credits, nullptr);
    ASSERT_GT(credits->GetLineCount(), 10u);
    EXPECT_EQ(std::string(credits->GetTextLines().front().CStr()), "Velmora Spa");
    const float before = credits->GetLine(0).GetY();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(mSession.Update());
    EXPECT_LT(credits->GetLine(0).GetY(), before);
    EXPECT_TRUE(BackToMenu("btnBack"));
    EXPECT_EQ(Log().find("credits:"), std::string::npos) << Log();
}

} // namespace
} // namespace YOLT::Velmora
