// The content's start-up scripts (scripts/config.lua, scripts/mainloop.lua,
// scripts/quitverify.lua) on the tests' in-process engine, over the build's copy of the
// game's content, run as the game runs them: in the window script's state.

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/platform/TKeyCode.h"
#include "engine/script/TScript.h"
#include "engine/sound/TSound.h"
#include "engine/sound/TSoundData.h"
#include "engine/sound/TSoundInstance.h"
#include "engine/sound/TSoundStream.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TButton.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStartup.h"
#include "game/core/data/UserManager.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/ProgressBar.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/sound/SoundTypeMap.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndLoading.h"
#include "game/core/windows/WndStoryActivity.h"
#include "game/shell/ComicWindow.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/WndLevelSelectorX.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Core::PrepareGameEngine;
using YOLT::Core::RunDoModal;
using YOLT::Core::RunSwapToModal;
using YOLT::Core::StartGame;
using YOLT::Core::StopGame;

constexpr const char* kQuitVerify = "scripts/quitverify.lua";
constexpr const char* kMenuMusic = "audio/music/music_menu.ogg";

class StartUpScripts : public EngineStateTest
{
protected:
    void SetUp() override
    {
        EngineStateTest::SetUp();
        Start();
    }

    void Start()
    {
        TEngineFixture::TOptions options;
        options.folder = VELMORA_BINARY_DIR;
        options.install = PrepareGameEngine;
        options.width = 0; // the game opens its display itself
        ASSERT_TRUE(mEngine.Start(options));
    }

    // A new engine and no game, for one more case of a test.
    void Restart()
    {
        StopGame();
        mEngine.Stop();
        Start();
    }
    void TearDown() override { StopGame(); }

    // The window script's answer to a Lua expression, as text.
    std::string Eval(const std::string& expression)
    {
        TScript& script = mEngine.WindowScript();
        script.DoLuaString(("return tostring(" + expression + ")").c_str(), -1, 1);
        return script.PopString().CStr();
    }

    // Starts the game's dialog flow for a player who has played before (so the main menu
    // greets the player instead of asking for a name) and steps until its first window
    // shows.
    TModalWindow* StartFlow()
    {
        YOLT::Velmora::ProvideShellWindowClasses();
        YOLT::Core::UserManager::Instance().InsertUser("Mira");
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

    // The menu music (or music) is alone on the game's music stack, with one playback
    // that plays.
    void ExpectTheMenuMusicAlone(const char* music = kMenuMusic)
    {
        YOLT::Core::BaseGame* game = YOLT::Core::BaseGame::Instance();
        ASSERT_NE(game, nullptr);
        const std::shared_ptr<TSound> menu =
            TSound::Get(&mEngine.Platform().GetAssetManager(), music, true,
                        YOLT::Core::SoundTypeMap::kMusicGroup);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(game->GetMusic().GetDepth(), 1u);
        EXPECT_EQ(game->GetMusic().GetTop(), menu);
        int playing = 0;
        for (const auto& instance : menu->GetData().GetInstances()) {
            if (instance->GetStream() != nullptr && !instance->GetStream()->IsPaused())
                ++playing;
        }
        EXPECT_EQ(playing, 1);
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

// The front end sets the menu music once its flow runs; a question over it leaves the
// music as it plays.
TEST_F(StartUpScripts, TheFrontEndPlaysTheMenuMusic)
{
    TModalWindow* menu = StartFlow();
    ASSERT_NE(menu, nullptr);
    mEngine.Step(16);
    {
        SCOPED_TRACE("the front end");
        ExpectTheMenuMusicAlone();
    }
    AskToQuit();
    ASSERT_TRUE(mEngine.StepUntil([&] { return Question() != nullptr; }));
    mEngine.Windows().RunScriptString(Question(), "CloseWindow('btnQuitNo')");
    ASSERT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
    mEngine.Step(16);
    {
        SCOPED_TRACE("after the question");
        ExpectTheMenuMusicAlone();
    }
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

TEST_F(StartUpScripts, AnsweringQuitEndsTheLoopAndEnterStays)
{
    TModalWindow* menu = StartFlow();
    ASSERT_NE(menu, nullptr);
    AskToQuit();
    ASSERT_TRUE(mEngine.StepUntil([&] { return Question() != nullptr; }));
    // Enter presses the default answer: stay.
    EXPECT_TRUE(Question()->OnChar(TKeyCode::kReturn));
    ASSERT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
    EXPECT_FALSE(mEngine.HasQuit());

    mEngine.Step(16); // the question's closing reaches the flow
    AskToQuit();      // asked again once the first answer was given
    ASSERT_TRUE(mEngine.StepUntil([&] { return Question() != nullptr; }));
    mEngine.Windows().RunScriptString(Question(), "CloseWindow('btnQuitYes')");
    EXPECT_TRUE(mEngine.StepUntil([&] { return mEngine.HasQuit(); }));
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

// The ending comic the game opens in place of the final activity's window: its pages'
// texts come from the string table, it plays the credits' music in place of the
// activity's, Next turns its pages one at a time and Menu closes it with the main menu's
// music back.
TEST_F(StartUpScripts, TheEndingComicTurnsItsPagesAndLeadsBackToTheMenu)
{
    TModalWindow* menu = StartFlow();
    ASSERT_NE(menu, nullptr);
    mEngine.Step(16);
    // The music of the activity that ended.
    YOLT::Core::BaseGame::Instance()->GetMusic().SetSound("audio/music/spa1.ogg");
    ASSERT_NE(RunDoModal("wndendingcomic.lua"), nullptr);
    for (int i = 0; i < 3; ++i)
        mEngine.Step(16);
    TModalWindow* comic = mEngine.Windows().GetTopModal();
    ExpectTheMenuMusicAlone("audio/music/music_credits.ogg");
    const int pageCount = 3;
    for (int page = 1; page <= pageCount; ++page) {
        SCOPED_TRACE(page);
        for (int other = 1; other <= pageCount; ++other) {
            TWindow* window = comic->FindChild(TString::Printf("comicPage%d", other));
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->IsKindOf(YOLT::Velmora::ComicWindow::ClassId()));
            EXPECT_EQ(window->IsShown(), other == page);
        }
        TWindow* shown = comic->FindChild(TString::Printf("comicPage%d", page));
        EXPECT_EQ(shown->FindChild<TText>("title")->GetLabel(),
                  mEngine.Strings().GetString(TString::Printf("ending_page%d_title", page)));
        EXPECT_EQ(shown->FindChild<TText>("text")->GetLabel(),
                  mEngine.Strings().GetString(TString::Printf("ending_page%d_text", page)));
        EXPECT_EQ(comic->FindChild("btnNext")->IsShown(), page < pageCount);
        if (page < pageCount)
            comic->FindChild<YOLT::Core::YoltButton>("btnNext")->FireCommand(
                YOLT::Core::YoltButton::kReleaseCommand);
        mEngine.Step(16);
    }
    comic->FindChild<YOLT::Core::YoltButton>("btnMenu")->FireCommand(
        YOLT::Core::YoltButton::kReleaseCommand);
    EXPECT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
    mEngine.Step(16);
    ExpectTheMenuMusicAlone();
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

// The level selector the game opens after an activity brings back the menu music in place
// of the activity's; its Menu button closes it and the main menu is left, still playing
// the menu music.
TEST_F(StartUpScripts, TheLevelSelectorPlaysTheMenuMusicAndLeadsBackToTheMenu)
{
    TModalWindow* menu = StartFlow();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->FindChild("WndMainMenu"), nullptr);
    mEngine.Step(16);
    YOLT::Core::BaseGame::Instance()->GetMusic().SetSound("audio/music/spa1.ogg");
    ASSERT_NE(RunDoModal("wndlevelselectorx.lua"), nullptr);
    for (int i = 0; i < 3; ++i)
        mEngine.Step(16);
    TModalWindow* selector = mEngine.Windows().GetTopModal();
    ASSERT_NE(selector->FindChild<YOLT::Core::WndLevelSelectorX>("WndLevelSelectorX"), nullptr);
    ExpectTheMenuMusicAlone();
    mEngine.Windows().RunScriptString(selector, "CloseWindow('btnMenu')");
    EXPECT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
    mEngine.Step(16);
    ExpectTheMenuMusicAlone();
    EXPECT_FALSE(mEngine.HasQuit());
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

// The pause dialog as the game opens it over an activity: a window named "pausemenu",
// Resume (the default) closes it and the flow goes on; Leave asks the game for the level
// selector.
TEST_F(StartUpScripts, ThePauseDialogResumesOrLeaves)
{
    const struct
    {
        const char* mButton;
        const char* mReturnRequested;
    } cases[] = {{"btnResume", "false"}, {"btnLeave", "true"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mButton);
        Restart();
        TModalWindow* menu = StartFlow();
        ASSERT_NE(menu, nullptr);
        // Records the request instead of acting on it: no activity runs here.
        mEngine.WindowScript().DoLuaString(
            "gLeaveAsked = false; ReturnToLevelSelector = function() gLeaveAsked = true end");
        ASSERT_NE(RunDoModal("wndpause.lua"), nullptr);
        mEngine.Step(16);
        TModalWindow* pause = mEngine.Windows().GetTopModal();
        ASSERT_NE(pause, menu);
        EXPECT_NE(pause->FindChild("pausemenu"), nullptr);
        auto* button = pause->FindChild<TButton>(test.mButton);
        ASSERT_NE(button, nullptr);
        button->Press();
        EXPECT_TRUE(mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }));
        EXPECT_EQ(Eval("gLeaveAsked"), test.mReturnRequested);
        EXPECT_FALSE(mEngine.HasQuit());
        EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
    }
}

} // namespace

namespace {

// The loading screen as a transition opens it: the loading window by its name, its bar
// pictures found and measured, and no name to load without being told.
TEST_F(StartUpScripts, TheLoadingScreenHasItsNamedWindowAndItsBar)
{
    ASSERT_NE(StartFlow(), nullptr);
    ASSERT_NE(RunSwapToModal("wndloading.lua"), nullptr);
    TModalWindow* screen = mEngine.Windows().GetTopModal();
    auto* loading = screen->FindChild<YOLT::Core::WndLoading>("WndLoading");
    ASSERT_NE(loading, nullptr);
    EXPECT_GT(loading->GetProgressBar().GetBarLength(), 300);
    EXPECT_TRUE(loading->GetAssetNames().GetNames().empty());
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

} // namespace

namespace {

// The story pages as a level's story opens them: two pages on the paper backdrop, the
// next button leafs and the finish button's label follows.
TEST_F(StartUpScripts, TheStoryPagesLeafWithTheirButtons)
{
    using YOLT::Core::WndStoryActivity;
    ASSERT_NE(StartFlow(), nullptr);
    ASSERT_NE(RunDoModal("wndstoryactivity.lua"), nullptr);
    WndStoryActivity* story = WndStoryActivity::GetOpen();
    ASSERT_NE(story, nullptr);
    mEngine.WindowScript().DoLuaString(
        "StoryPage { BackgroundImage = 'common/screens/story/story_bg.jpg', "
        "CountryBg = 'common/screens/story/country_spa1.png', TitleText = 'story_btn_skip', "
        "ContentText = 'story_btn_done', ContentX = 80, ContentY = 320 }\n"
        "StoryPage { CountryBg = 'common/screens/story/country_spa2.png' }");
    EXPECT_EQ(story->GetPageCount(), 2u);
    mEngine.WindowScript().DoLuaString("OnBtnNext()");
    EXPECT_EQ(story->GetCurrentPage(), 1u);
    mEngine.Step(16);
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

} // namespace

namespace {

// The ready message: its text, and it closes by itself after a second.
TEST_F(StartUpScripts, TheReadyMessageClosesByItself)
{
    TModalWindow* menu = StartFlow();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(RunDoModal("wndmessage.lua"), nullptr);
    TModalWindow* message = mEngine.Windows().GetTopModal();
    ASSERT_NE(message, menu);
    ASSERT_NE(message->FindChild<TText>("message"), nullptr);
    EXPECT_EQ(message->FindChild<TText>("message")->GetLabel(),
              mEngine.Strings().GetString("message_ready"));
    mEngine.Step(500);
    EXPECT_EQ(mEngine.Windows().GetTopModal(), message);
    EXPECT_TRUE(
        mEngine.StepUntil([&] { return mEngine.Windows().GetTopModal() == menu; }, 100, 20));
    EXPECT_EQ(mEngine.Log().find("ERROR"), std::string::npos) << mEngine.Log();
}

} // namespace
