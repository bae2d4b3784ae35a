// The main menu's script on damaged content, headless: after it has made the menu, it
// searches with a pattern that backtracks for ages (2^40 tries, in the string library's
// C code). The script budget stops the search with one line naming the menu's script; the
// menu is drawn and its buttons work. And a stop request (SIGTERM, through the game's own
// handler) that comes while the search runs is heard there: the search is stopped at once
// and the game ends.

#include "engine/platform/TStopRequest.h"
#include "engine/script/TScriptBudget.h"
#include "tests/game/content/DamagedContent.h"
#include "tests/game/shell/FrontEnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

namespace YOLT::Velmora {
namespace {

constexpr const char* kMenuScript = "scripts/windows/wndmainmenu.lua";
// The menu script's last line, and the search put after it.
constexpr const char* kLastLine =
    "table.insert(gCommandQueue, function() SetSound(\"audio/music/music_menu.ogg\") end)";
constexpr const char* kSearch = "\nstring.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40))";
// The search's line in the damaged script.
constexpr const char* kSearchLine = "scripts/windows/wndmainmenu.lua:65";

class HostileMainMenuTest : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        ASSERT_TRUE(
            mContent.Damage(kMenuScript, kLastLine, (std::string(kLastLine) + kSearch).c_str()));
    }
    void TearDown() override
    {
        mSession.Stop();
        ShellReport::Reset();
    }

    bool StartSession(std::string& error)
    {
        SpaSession::Options options;
        options.content = mContent.GetRoot();
        options.data = mContent.GetRoot() / "data";
        options.seed = 7;
        return mSession.Start(options, error);
    }

    // The game's log, which stays in the data folder after the game ended.
    std::string Log() const
    {
        return DamagedContent::ReadText(mContent.GetRoot() / "data" / "yolt" / "velmora" /
                                        "logfile.txt");
    }

    static bool IsMenuOnTop()
    {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild("WndMainMenu") != nullptr &&
               !Core::WndTransition::IsTransitionActive();
    }

    static int CountLines(const std::string& log, const std::string& text)
    {
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    DamagedContent mContent;
    SpaSession mSession;
};

TEST_F(HostileMainMenuTest, TheSearchIsStoppedAndTheMenuIsDrawnAndWorks)
{
    DamagedContent::LimitScriptsBySteps();
    std::string error;
    ASSERT_TRUE(StartSession(error)) << error;
    ASSERT_TRUE(StepSessionUntil(
        mSession, [] { return IsMenuOnTop(); }, 2000));
    const std::string log = Log();
    EXPECT_EQ(CountLines(log, "stopped: "), 1) << log;
    EXPECT_TRUE(DamagedContent::LogHasLine(log, kSearchLine, DamagedContent::kStoppedBySteps))
        << log;
    // Drawn, with the buttons the script made.
    EXPECT_TRUE(mSession.DrawFrame());
    WriteFrameIfAsked(mSession, "hostile-main-menu.png");
    for (const char* button : {"btnPlay", "btnChangePlayer", "btnQuit", "btnOptions"})
        EXPECT_NE(SpaSession::FindShownOnTop(button), nullptr) << button;
    // Play opens the level selector, as on a menu whose script ended well.
    TWindow* play = SpaSession::FindShownOnTop("btnPlay");
    ASSERT_NE(play, nullptr);
    mSession.Click(*play);
    EXPECT_TRUE(StepSessionUntil(
        mSession,
        [] {
            TModalWindow* top = SpaSession::GetTopModal();
            return top != nullptr && top->FindChild("WndLevelSelectorX") != nullptr &&
                   !Core::WndTransition::IsTransitionActive();
        },
        2000))
        << "top: " << SpaSession::GetTopName().CStr() << "\n"
        << Log();
}

// The stop request stands before the menu's script runs (the handler takes it over first,
// as the game's video system does, so the signal only records it), and no limit but the
// request can end the search: the clock's is an hour, and steps are not counted against
// one. The search hears it within the budget's first look at the request, and the game,
// its script stopped, ends as a stop request ends it.
TEST_F(HostileMainMenuTest, AStopRequestIsHeardDuringTheSearchAndTheGameEnds)
{
    TScriptLimits limits = TScriptBudget::DefaultLimits();
    limits.callTime = std::chrono::hours(1);
    TScriptBudget::SetLimits(limits);
    TStopRequest::Install();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    std::string error;
    const bool started = StartSession(error);
    const std::string log = Log();
    // Loads that hear the same request (the strings, the sounds) say so in words of their
    // own; the script is stopped once.
    EXPECT_EQ(CountLines(log, "stopped: the program is closing"), 1) << log;
    EXPECT_TRUE(DamagedContent::LogHasLine(log, kSearchLine, "stopped: the program is closing"))
        << log;
    if (started) {
        // The game's loop takes the request and ends.
        EXPECT_FALSE(StepSessionUntil(
            mSession, [] { return false; }, 2000));
    }
}

} // namespace
} // namespace YOLT::Velmora
