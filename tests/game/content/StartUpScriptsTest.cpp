// The content's start-up scripts (scripts/config.lua, scripts/mainloop.lua,
// scripts/quitverify.lua) on the tests' in-process engine, over the build's copy of the
// game's content, run as the game runs them: in the window script's state.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStartup.h"
#include "tests/engine/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::PrepareGameEngine;
using YOLT::Core::StartGame;
using YOLT::Core::StopGame;

constexpr const char* kQuitVerify = "scripts/quitverify.lua";
constexpr int kEnter = 13; // the character the Enter key types

class StartUpScripts : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        TEngineFixture::TOptions options;
        options.folder = VELMORA_BINARY_DIR;
        options.install = PrepareGameEngine;
        options.width = 0; // the game opens its display itself
        ASSERT_TRUE(mEngine.Start(options));
    }
    void TearDown() override { StopGame(); }

    // The window script's answer to a Lua expression, as text.
    std::string Eval(const std::string& expression)
    {
        TScript& script = mEngine.WindowScript();
        script.DoLuaString(("return tostring(" + expression + ")").c_str(), -1, 1);
        return script.PopString().CStr();
    }

    // Starts the game's dialog flow and steps until its first window shows.
    TModalWindow* StartFlow()
    {
        EXPECT_TRUE(StartGame(mEngine.Platform()));
        mEngine.Step(16);
        return mEngine.Windows().GetTopModal();
    }

    // The quit question's dialog, once a step has opened it: null while it is not open.
    TModalWindow* Question()
    {
        TModalWindow* top = mEngine.Windows().GetTopModal();
        return top != nullptr && top->FindChild("btnQuitYes") != nullptr ? top : nullptr;
    }

    void AskToQuit()
    {
        ASSERT_TRUE(
            mEngine.Windows().RunScriptFile(mEngine.Windows().GetRootWindow(), kQuitVerify));
    }

    TEngineFixture mEngine;
};

TEST_F(StartUpScripts, TheConfigurationGivesAWindowOf800By600WithTheGamesCursor)
{
    ASSERT_TRUE(
        mEngine.Windows().RunScriptFile(mEngine.Windows().GetRootWindow(), "scripts/config.lua"));
    EXPECT_EQ(Eval("width"), "800");
    EXPECT_EQ(Eval("height"), "600");
    EXPECT_EQ(Eval("fullscreen"), "false");
    EXPECT_EQ(Eval("cursor"), "true");
}

TEST_F(StartUpScripts, EveryLabelTheGameNamesIsInTheStringTable)
{
    for (const char* key : {"windowtitle", "story_btn_skip", "story_btn_done", "quit_title",
                            "quit_question", "quit_yes", "quit_no"}) {
        SCOPED_TRACE(key);
        const TString text = mEngine.Strings().GetString(key);
        EXPECT_GT(text.Length(), 0);
        EXPECT_NE(text, TString(key)) << "shown as its key";
    }
}

TEST_F(StartUpScripts, ACloseRequestAsksOnceAndStayingKeepsTheMenu)
{
    TModalWindow* menu = StartFlow();
    ASSERT_NE(menu, nullptr);
    AskToQuit();
    ASSERT_TRUE(mEngine.StepUntil([&] { return Question() != nullptr; }));
    TModalWindow* question = Question();
    AskToQuit(); // a second request while the question is open
    mEngine.Step(16);
    EXPECT_EQ(mEngine.Windows().GetTopModal(), question) << "asked only once";

    mEngine.Windows().RunScriptString(question, "CloseWindow('btnQuitNo')");
    ASSERT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
    for (int i = 0; i < 10; ++i)
        mEngine.Step(16);
    EXPECT_FALSE(mEngine.HasQuit());
    EXPECT_EQ(mEngine.Windows().GetTopModal(), menu);
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

TEST_F(StartUpScripts, AnsweringQuitEndsTheLoopAndEnterStays)
{
    TModalWindow* menu = StartFlow();
    ASSERT_NE(menu, nullptr);
    AskToQuit();
    ASSERT_TRUE(mEngine.StepUntil([&] { return Question() != nullptr; }));
    // Enter presses the default answer: stay.
    EXPECT_TRUE(Question()->OnChar(kEnter));
    ASSERT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
    EXPECT_FALSE(mEngine.HasQuit());

    mEngine.Step(16); // the question's closing reaches the flow
    AskToQuit();      // asked again once the first answer was given
    ASSERT_TRUE(mEngine.StepUntil([&] { return Question() != nullptr; }));
    mEngine.Windows().RunScriptString(Question(), "CloseWindow('btnQuitYes')");
    EXPECT_TRUE(mEngine.StepUntil([&] { return mEngine.HasQuit(); }));
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

} // namespace
