// The game's state report on the activity tests' scene: what a line holds (the top
// dialog, its shown buttons with their middles, the activity, the minigame's step and its
// clock) and that a line is printed only when the state changed.

#include "game/core/GameStateReport.h"

#include "engine/ui/widgets/TButton.h"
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
        ActivityScene::SetUp();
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
    EXPECT_EQ(GameStateReport::Describe(), "state top=- activity=- phase=- clock=- page=- fade=0");

    Windows().RunScriptString(Windows().GetTopModal(), "DoModal('scripts/windows/twobuttons.lua')");
    TModalWindow* dialog = Windows().GetTopModal();
    ASSERT_NE(dialog, nullptr);
    const std::string top = std::string("state top=") + dialog->GetName().CStr();
    // Front to back; unnamed buttons cannot be asked for and are left out.
    EXPECT_EQ(GameStateReport::Describe(),
              top + " activity=- phase=- clock=- page=- fade=0 button:btnRight=320,210"
                    " button:btnLeft=120,210");
    dialog->FindChild("btnRight")->SetFlags(0);
    EXPECT_EQ(GameStateReport::Describe(),
              top + " activity=- phase=- clock=- page=- fade=0 button:btnLeft=120,210");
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
