// The game's state report on the activity tests' scene: what a line holds (the top
// dialog, its shown buttons with their middles and their looks, the activity, the
// minigame's step and its clock, the display's mode and switches, the texts asked for),
// that a line is printed only when the state changed, and again with the frame that
// first shows it.

#include "game/core/GameStateReport.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/ui/widgets/TButton.h"
#include "game/core/display/DisplaySettings.h"
#include "game/core/widgets/YoltText.h"
#include "tests/game/core/activity/ActivityTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace YOLT::Core;
using YOLT::Core::Testing::ActivityScene;
using YOLT::Core::Testing::TestMiniGame;

class GameStateReportOnEngine : public ActivityScene
{
protected:
    void SetUp() override
    {
        mEngine.WriteContent("scripts/windows/twobuttons.lua",
                             "MakeDialog { Button { name = 'btnLeft', x = 100, y = 200, "
                             "w = 40, h = 20 },"
                             " Button { name = 'btnRight', x = 300, y = 200, w = 40, h = 20 },"
                             " Button { x = 500, y = 200, w = 40, h = 20 } }");
        mEngine.WriteContent("scripts/windows/looks.lua",
                             "MakeDialog { Button { name = 'btnPush', x = 100, y = 200, w = 40, "
                             "h = 20 }, Button { name = 'btnSwitch', x = 300, y = 200, w = 40, "
                             "h = 20, type = kToggle, on = true } }");
        mEngine.WriteContent("scripts/windows/texts.lua",
                             "MakeDialog { Text { name = 'title', x = 0, y = 0, w = 200, h = 20, "
                             "label = '#Say \"hi\" \\\\ bye' }, Slider { name = 'volume', "
                             "x = 0, y = 40, w = 100, h = 10 }, YoltText { name = 'story', "
                             "x = 0, y = 60, w = 300, h = 0, label = '#Once upon', "
                             "typewriter = true, typewriteEvery = 1 } }");
        ActivityScene::SetUp();
    }

    // " display=window switches=<n>" as the line has it now.
    static std::string Display()
    {
        return " display=window switches=" +
               std::to_string(DisplaySettings::Instance().GetSwitchCount());
    }

    void Send(int type, int x, int y)
    {
        TEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        Windows().HandleEvent(event);
    }

    // What the report printed so far.
    static std::string Printed(std::FILE* out)
    {
        std::string text;
        std::rewind(out);
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
            text += static_cast<char>(c);
        return text;
    }
};

TEST_F(GameStateReportOnEngine, ALineNamesTheTopDialogItsShownButtonsAndTheActivity)
{
    EXPECT_EQ(GameStateReport::Describe(),
              "state top=- activity=- phase=- clock=- page=- fade=0" + Display());

    Windows().RunScriptString(Windows().GetTopModal(), "DoModal('scripts/windows/twobuttons.lua')");
    TModalWindow* dialog = Windows().GetTopModal();
    ASSERT_NE(dialog, nullptr);
    const std::string top = std::string("state top=") + dialog->GetName().CStr();
    // Front to back; unnamed buttons cannot be asked for and are left out.
    EXPECT_EQ(GameStateReport::Describe(), top + " activity=- phase=- clock=- page=- fade=0" +
                                               Display() +
                                               " button:btnRight=320,210 button:btnLeft=120,210");
    dialog->FindChild("btnRight")->SetFlags(0);
    EXPECT_EQ(GameStateReport::Describe(), top + " activity=- phase=- clock=- page=- fade=0" +
                                               Display() + " button:btnLeft=120,210");
    CloseTopDialog();

    ASSERT_NE(Manager().StartActivity("TestActivity", 0, nullptr), nullptr);
    EXPECT_NE(GameStateReport::Describe().find(" activity=TestActivity phase=running clock="),
              std::string::npos)
        << GameStateReport::Describe();
    Manager().PopActivity();
}

TEST_F(GameStateReportOnEngine, AMiniGamesStepsFollowItsSequence)
{
    mAssets.AddAsset("minigame/back", MakePicture(8, 8, 0xFF00FF00u));
    auto* game = KindCast<TestMiniGame>(Manager().StartActivity("TestMiniGame", 0, &mAssets));
    ASSERT_NE(game, nullptr);
    const auto phase = [] {
        const std::string line = GameStateReport::Describe();
        const size_t at = line.find(" phase=");
        return line.substr(at + 7, line.find(' ', at + 1) - at - 7);
    };
    EXPECT_EQ(phase(), "start");
    BaseGame::Instance()->Update();
    ASSERT_EQ(TopDialog(), "wndmessage");
    CloseTopDialog();
    BaseGame::Instance()->Update();
    EXPECT_EQ(phase(), "play");
    EXPECT_NE(GameStateReport::Describe().find(" clock=" + std::to_string(game->GetRemaining())),
              std::string::npos);
    Manager().PopActivity();
}

// The pointer on a button lights it (a click now presses it), a press sinks it, and a
// toggle switched on says so; the line follows each.
TEST_F(GameStateReportOnEngine, AButtonsLookFollowsThePointer)
{
    Windows().RunScriptString(Windows().GetTopModal(), "DoModal('scripts/windows/looks.lua')");
    const struct
    {
        int event;
        int x, y;
        const char* push;   // btnPush's token
        const char* toggle; // btnSwitch's
    } steps[] = {
        {TEvent::kMouseMove, 20, 20, " button:btnPush=120,210 ", " button:btnSwitch=320,210:on"},
        {TEvent::kMouseMove, 120, 210, " button:btnPush=120,210:over ", ":on"},
        {TEvent::kLeftDown, 120, 210, " button:btnPush=120,210:down ", ":on"},
        {TEvent::kLeftUp, 120, 210, " button:btnPush=120,210:over ", ":on"},
        {TEvent::kMouseMove, 20, 20, " button:btnPush=120,210 ", ":on"},
        {TEvent::kMouseMove, 320, 210, " button:btnPush=120,210 ",
         " button:btnSwitch=320,210:over:on"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.event) + " at " + std::to_string(step.x));
        Send(step.event, step.x, step.y);
        const std::string line = GameStateReport::Describe() + " ";
        EXPECT_NE(line.find(step.push), std::string::npos) << line;
        EXPECT_NE(line.find(step.toggle), std::string::npos) << line;
    }
}

// The texts asked for come from the top dialog or the ones under it, a slider's value and
// a typewriter's letters so far with them; a name no window has adds nothing. A switch of
// the display counts, also when it stays in a window.
TEST_F(GameStateReportOnEngine, NamedTextsSlidersAndTheDisplaysSwitches)
{
    Windows().RegisterWindowType("YoltText", YoltText::Create);
    Windows().RunScriptString(Windows().GetTopModal(), "DoModal('scripts/windows/texts.lua')");
    const std::vector<std::string> texts = {"volume", "nothere", "title"};
    const std::string asked = " value:volume=0.00 text:title=\"#Say \\\"hi\\\" \\\\ bye\"";
    std::string line = GameStateReport::Describe(texts);
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), asked.size())), asked) << line;
    // A typewriter's text: the letters typed so far, all of them in the end.
    const std::vector<std::string> story = {"story"};
    EXPECT_NE(GameStateReport::Describe(story).find(" text:story=\"\""), std::string::npos)
        << GameStateReport::Describe(story);
    EXPECT_TRUE(mEngine.StepUntil([&] {
        return GameStateReport::Describe(story).find(" text:story=\"Once upon\"") !=
               std::string::npos;
    })) << GameStateReport::Describe(story);
    Windows().RunScriptString(Windows().GetTopModal(), "DoModal('scripts/windows/twobuttons.lua')");
    line = GameStateReport::Describe(texts);
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), asked.size())), asked) << line;
    EXPECT_EQ(GameStateReport::Describe().find("text:"), std::string::npos);

    const std::string before = Display();
    DisplaySettings::Instance().OnFullScreenToggled(false);
    EXPECT_NE(Display(), before);
    EXPECT_NE(GameStateReport::Describe().find(Display() + " "), std::string::npos);
}

// A new state's line has no frame yet; once a frame has been presented it is printed again
// with that frame's number, and then not again until the state changes.
TEST_F(GameStateReportOnEngine, ANewStateIsPrintedAgainWithTheFrameThatShowsIt)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    GameStateReport report(out);
    report.Update();
    const int before = Windows().GetFrameCount();
    ASSERT_TRUE(mEngine.StepUntil([&] { return Windows().GetFrameCount() > before; }));
    report.Update();
    mEngine.Step(16);
    report.Update();
    const std::string text = Printed(out);
    std::fclose(out);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    const size_t second = text.find('\n') + 1;
    EXPECT_LT(text.find(" frame=-"), second) << text;
    EXPECT_NE(text.find(" frame=" + std::to_string(before + 1), second), std::string::npos) << text;
    // The same state but for the frame.
    EXPECT_EQ(text.substr(0, text.find(" frame=")),
              text.substr(second, text.find(" frame=", second) - second));
}

TEST_F(GameStateReportOnEngine, PrintsOnlyWhenTheStateChanged)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    GameStateReport report(out);
    report.Update();
    report.Update();
    Windows().RunScriptString(Windows().GetTopModal(), "DoModal('scripts/windows/twobuttons.lua')");
    report.Update();
    report.Update();
    const std::string text = Printed(out);
    std::fclose(out);
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(text.rfind("state top=-", 0), 0u) << text;
    EXPECT_NE(text.find("button:btnLeft=120,210\n"), std::string::npos) << text;
}

} // namespace
