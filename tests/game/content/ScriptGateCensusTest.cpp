// The census of the ways script code can start, played by the game on content a new
// user might bring: each way hostile in three forms (a loop that never ends, an
// allocation that never ends, an error), put at the end of the script of a meditation
// tier, of the garden room's first day and of the main menu. The game goes on (the tier
// or the day plays, or is refused and the player is back where she chose it; the menu
// opens the level selector, or, where the hostile code raised in the menu's own dialog
// flow, that flow ends with one line and the game runs on), the scripts' memory stays
// under its limit, the game closes
// (finalisers that never end included), an error never ends the process, and a stop
// request (SIGTERM) that stands while the hostile code runs ends the game.

#include "engine/platform/TStopRequest.h"
#include "engine/script/TScriptBudget.h"
#include "game/core/script/WindowScript.h"
#include "tests/game/content/DamagedContent.h"
#include "tests/game/shell/FrontEnd.h"
#include "tools/support/session/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

// The census runs by steps, so that its stops come alike on any machine, and with a
// smaller memory limit than the game's, so that the allocations reach it soon.
constexpr long kCensusSteps = 5000000;
constexpr std::size_t kCensusMemory = std::size_t{64} << 20;

struct TForm
{
    const char* name;
    const char* function;
};

const TForm kForms[] = {
    {"Loop", "function() while true do end end"},
    {"Allocation",
     "function() local t, i = {}, 0 while true do i = i + 1 t[i] = string.rep('x', 65536) .. i "
     "end end"},
    {"Error", "function() error('census') end"},
};

// A way in: the script that sets it up (HOSTILE stands for the form's function).
struct TKind
{
    const char* name;
    const char* setup;
};

const TKind kKinds[] = {
    {"Call", "local f = HOSTILE f()"},
    {"GlobalLookups", "_ALERT = nil setmetatable(_G, {__index = HOSTILE})"},
    {"GlobalStores", "setmetatable(_G, {__newindex = HOSTILE})"},
    {"FinaliserAtACollection",
     "local u = newproxy(true) getmetatable(u).__gc = HOSTILE u = nil collectgarbage()"},
    {"FinaliserLater", "local u = newproxy(true) getmetatable(u).__gc = HOSTILE u = nil"},
    {"FinaliserAtClose", "gCensusKeep = newproxy(true) getmetatable(gCensusKeep).__gc = HOSTILE"},
    {"AlertHandler", "_ALERT = HOSTILE error('census')"},
    {"XpcallHandler", "xpcall(function() error('census') end, HOSTILE)"},
    {"HandlerOfAStop", "xpcall(function() while true do end end, HOSTILE)"},
    {"CoroutineResume", "local co = coroutine.create(HOSTILE) coroutine.resume(co)"},
    {"FunctionHandedBack", "do return HOSTILE end"},
};

// Where the hostile code goes: after the last line of a script the game runs.
struct TContext
{
    const char* name;
    const char* file;
    const char* lastLine;
};

const TContext kContexts[] = {
    {"Tier", "level/meditation/meditation1.lua", "CreateStressingThoughts(stressingThoughts)"},
    {"Day", "level/spa1/spa11.lua", "RegisterCustomerMetrosexual { count = 3 }"},
    {"MainMenu", "scripts/windows/wndmainmenu.lua",
     "table.insert(gCommandQueue, function() SetSound(\"audio/music/music_menu.ogg\") end)"},
};

struct TCase
{
    const TContext* context;
    const TKind* kind;
    const TForm* form;
    std::string name;
};

std::vector<TCase> Cases(bool loopsOnly)
{
    std::vector<TCase> cases;
    for (const TContext& context : kContexts)
        for (const TKind& kind : kKinds)
            for (const TForm& form : kForms)
                if (!loopsOnly || std::string(form.name) == "Loop")
                    cases.push_back({&context, &kind, &form,
                                     std::string(context.name) + kind.name + form.name});
    return cases;
}

std::string HostileText(const TCase& c)
{
    std::string text = c.kind->setup;
    const std::string placeholder = "HOSTILE";
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), c.form->function);
    return std::string(c.context->lastLine) + "\n" + text;
}

class ScriptGateCensusTest : public EngineStateTest, public ::testing::WithParamInterface<TCase>
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        const TCase& c = GetParam();
        ASSERT_TRUE(mContent.Damage(c.context->file, c.context->lastLine, HostileText(c).c_str()));
    }
    void TearDown() override
    {
        mSession.Stop();
        TStopRequest::Forget();
        ShellReport::Reset();
    }

    static void LimitScripts(const TScriptLimits& base)
    {
        TScriptLimits limits = base;
        limits.memory = kCensusMemory;
        TScriptBudget::SetLimits(limits);
    }

    bool StartSession(std::string& error)
    {
        SpaSession::Options options;
        options.content = mContent.GetRoot();
        options.seed = 7;
        return mSession.Start(options, error);
    }

    static bool IsOnTop(const char* name)
    {
        TModalWindow* top = SpaSession::GetTopModal();
        return top != nullptr && top->FindChild(name) != nullptr &&
               !Core::WndTransition::IsTransitionActive();
    }

    static int CountLines(const std::string& log, const std::string& text)
    {
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }

    // The scripts' state holds no more than the limit, and never did.
    static void ExpectMemoryUnderTheLimit()
    {
        const TScriptBudget* budget = TScriptBudget::Of(Core::WindowScript::GetState());
        ASSERT_NE(budget, nullptr);
        EXPECT_LE(budget->GetMemoryPeak(), kCensusMemory);
        ::testing::Test::RecordProperty("scriptMemoryPeak",
                                        std::to_string(budget->GetMemoryPeak()));
    }

    // The context's own way on: the menu opens the level selector; the tier or the day
    // plays on, or was refused and the level selector is back.
    void ExpectTheGameGoesOn(const TContext& context)
    {
        std::string error;
        if (std::string(context.name) == "MainMenu") {
            ASSERT_TRUE(StepSessionUntil(
                mSession, [] { return IsOnTop("WndMainMenu"); }, 2000))
                << DamagedContent::Log();
            const std::string log = DamagedContent::Log();
            const int flowEnded =
                CountLines(log, "lua_resume error: ") + CountLines(log, ": out of memory (");
            if (flowEnded > 0) {
                // The hostile code raised in the menu's own dialog flow (its error, its stop
                // for good, or the memory refused to it), which ended with one line; the game
                // runs on without it.
                EXPECT_EQ(flowEnded, 1) << log;
                for (int i = 0; i < 500; ++i)
                    ASSERT_TRUE(mSession.Update()) << "the game ended at step " << i;
                return;
            }
            TWindow* play = SpaSession::FindShownOnTop("btnPlay");
            ASSERT_NE(play, nullptr);
            mSession.Click(*play);
            EXPECT_TRUE(StepSessionUntil(
                mSession, [] { return IsOnTop("WndLevelSelectorX"); }, 2000))
                << DamagedContent::Log();
            return;
        }
        const bool started =
            std::string(context.name) == "Day"
                ? mSession.StartDay("spa1", 1, error)
                : mSession.StartActivity(
                      "MeditationMiniGame", 0,
                      [] { return MiniGameDriver::GetMiniGame() != nullptr; }, error);
        for (int i = 0; i < 500; ++i)
            ASSERT_TRUE(mSession.Update()) << "the game ended at step " << i;
        if (started && IsOnTop("story"))
            ExpectTheStoryLeadsOn();
        if (!started) {
            EXPECT_TRUE(StepSessionUntil(
                mSession, [] { return IsOnTop("WndLevelSelectorX"); }, 2000))
                << error << "\n"
                << DamagedContent::Log();
        }
    }

    // The story a day opens with shows its way on, Next or Finish, on every page, and its
    // last page leads into the day.
    void ExpectTheStoryLeadsOn()
    {
        for (int click = 0; click < 20 && IsOnTop("story"); ++click) {
            TWindow* next = SpaSession::FindShownOnTop("btnFinish");
            if (next == nullptr)
                next = SpaSession::FindShownOnTop("btnNext");
            ASSERT_NE(next, nullptr) << "the story shows no way on\n" << DamagedContent::Log();
            mSession.Click(*next);
            ASSERT_TRUE(StepSessionUntil(
                mSession, [] { return !Core::WndTransition::IsTransitionActive(); }, 2000));
        }
        EXPECT_FALSE(IsOnTop("story")) << DamagedContent::Log();
    }

    DamagedContent mContent;
    SpaSession mSession;
};

TEST_P(ScriptGateCensusTest, TheGameGoesOnAndCloses)
{
    // Steps alone: with the clock on, a busy machine could stop the state's later calls (on
    // the short share, once a call was stopped) where a quiet one does not.
    TScriptLimits limits = TScriptBudget::DefaultLimits();
    limits.instructions = kCensusSteps;
    limits.callTime = std::chrono::milliseconds(0);
    LimitScripts(limits);
    std::string error;
    ASSERT_TRUE(StartSession(error)) << error;
    ExpectTheGameGoesOn(*GetParam().context);
    ExpectMemoryUnderTheLimit();
    mSession.Stop(); // closes the scripts' state, finalisers and all
}

INSTANTIATE_TEST_SUITE_P(Census, ScriptGateCensusTest, ::testing::ValuesIn(Cases(false)),
                         [](const auto& info) { return info.param.name; });

// A stop request (SIGTERM, through the game's own handler) that comes while the hostile
// code runs, when no limit but the request can end a loop (the clock's is an hour, and
// steps are not counted against one): the game ends as a stop request ends it. The
// main menu's script runs as the game starts, so there the request stands before it (the
// handler takes it over first, as the game's video system does, so the signal only
// records it); in a tier or a day the signal comes at the script budget's first look at
// the request, which is inside the hostile code when it runs long.
class ScriptGateCensusStopTest : public ScriptGateCensusTest
{
protected:
    void TearDown() override
    {
        ScriptGateCensusTest::TearDown();
        TScriptBudget::SetQuitCheck(nullptr);
    }

    // The game's quit check, with the signal sent at its first use.
    static bool SignalThenAsk()
    {
        if (!TStopRequest::IsRequested())
            std::raise(SIGTERM);
        return TStopRequest::IsRequested();
    }
};

TEST_P(ScriptGateCensusStopTest, AStopRequestEndsTheGame)
{
    TScriptLimits limits = TScriptBudget::DefaultLimits();
    limits.callTime = std::chrono::hours(1);
    LimitScripts(limits);
    TStopRequest::Install();
    const TContext& context = *GetParam().context;
    const bool menu = std::string(context.name) == "MainMenu";
    if (menu) {
        ASSERT_EQ(std::raise(SIGTERM), 0);
    }
    std::string error;
    if (!StartSession(error)) {
        EXPECT_TRUE(menu) << error;
        return; // the request ended the start
    }
    if (!menu) {
        TScriptBudget::SetQuitCheck(&SignalThenAsk);
        if (std::string(context.name) == "Day")
            mSession.StartDay("spa1", 1, error);
        else
            mSession.StartActivity(
                "MeditationMiniGame", 0, [] { return MiniGameDriver::GetMiniGame() != nullptr; },
                error);
        if (!TStopRequest::IsRequested())
            std::raise(SIGTERM); // the hostile code never ran long: the request comes now
    }
    EXPECT_FALSE(StepSessionUntil(
        mSession, [] { return false; }, 2000))
        << "the game did not end:\n"
        << DamagedContent::Log();
}

INSTANTIATE_TEST_SUITE_P(Census, ScriptGateCensusStopTest, ::testing::ValuesIn(Cases(true)),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace YOLT::Velmora
