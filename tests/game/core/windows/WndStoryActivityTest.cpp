// The story window on the tests' in-process engine with the game's types registered: its
// pages from "StoryPage", leafing by buttons, keys and script calls, the finish label,
// the characters centred on their points, and its music.

#include "game/core/windows/WndStoryActivity.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TAnimatedSprite.h"
#include "engine/platform/TKeyCode.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "game/core/GameStartup.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/widgets/YoltText.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"
#include "tools/oggsynth/synth/SoundSynth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace YOLT::Core;

// The two pictures are copied from the built assets in SetUp; the character test uses both so that
// a change of the left character's texture can be seen.
constexpr const char* kPicture = "common/gui/button_up.png";
constexpr const char* kOtherPicture = "common/gui/dialog_panel.png";

// Reads a built asset whole, as bytes; a file that cannot be opened puts nothing into the stream,
// so its content comes back empty.
std::string BuiltContent(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(VELMORA_BINARY_DIR) / "assets" / relative,
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class WndStoryActivityOnEngine : public EngineStateTest
{
protected:
    // Content is written before Start so the engine finds it when it starts, and the game's types
    // are registered in the started hook so that story.lua's WndStoryActivity and Yolt widgets can
    // be made.
    void SetUp() override
    {
        for (const char* picture : {kPicture, kOtherPicture})
            mEngine.WriteContent(picture, BuiltContent(picture));
        // A two-second tone stands as both the story's music and the music playing before it.
        TToneSpec tone;
        tone.seconds = 2.0;
        mEngine.WriteContent("audio/story.ogg", MakeToneOgg(tone));
        mEngine.WriteContent("audio/before.ogg", MakeToneOgg(tone));
        mEngine.WriteContent("strings.xml", BuiltContent("strings.xml"));
        mEngine.WriteContent("scripts/mainloop.lua",
                             "return function() DoMainWindow('scripts/windows/front.lua') end");
        mEngine.WriteContent("scripts/windows/front.lua",
                             "MakeDialog { Window { name = 'front', w = 800, h = 600 } }");
        // The leafing and finish buttons are siblings of the story window in the dialog, while the
        // character images, the texts and Dummy are its children; the LeftChar and RightChar
        // points are where the characters are centred.
        mEngine.WriteContent(
            "scripts/windows/story.lua",
            "MakeDialog {\n"
            "  YoltBitmap { name = 'storyBG', x = 0, y = 0, w = 800, h = 600 },\n"
            "  Bitmap { name = 'CountryBG', x = 10, y = 10, w = 100, h = 100 },\n"
            "  YoltButton { name = 'btnNext', x = 600, y = 500, command = OnBtnNext },\n"
            "  YoltButton { name = 'btnPrevious', x = 20, y = 500, command = OnBtnPrevious },\n"
            "  YoltButton { name = 'btnFinish', x = 300, y = 500, label = '#finish', "
            "font = { '', 20, { 1, 1, 1, 1 } } },\n"
            "  WndStoryActivity { name = 'story', x = 0, y = 0, w = 800, h = 600,\n"
            "    LeftCharX = 150, LeftCharY = 300, RightCharX = 650, RightCharY = 320,\n"
            "    bgm = 'audio/story.ogg',\n"
            "    YoltBitmap { name = 'LeftImage', x = 0, y = 0, w = 10, h = 10 },\n"
            "    YoltBitmap { name = 'RightImage', x = 0, y = 0, w = 10, h = 10 },\n"
            "    YoltText { name = 'TextTitle', x = 0, y = 0, w = 300, h = 40 },\n"
            "    YoltText { name = 'TextContent', x = 0, y = 0, w = 300, h = 0 },\n"
            "    Window { name = 'Dummy', x = 0, y = 0, w = 800, h = 600 } } }\n");
        TEngineFixture::TOptions options;
        // RegisterGameTypes runs once the platform has started, before the main loop script runs.
        options.started = [](TPlatform&) { RegisterGameTypes(); };
        ASSERT_TRUE(mEngine.Start(options));
        TWindowManager& windows = mEngine.Windows();
        ASSERT_TRUE(windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua"));
        // One step opens the front window, so the story's DoModal in Open goes above it.
        mEngine.Step(16);
        // The game object is created here and a sound pushed, so the music stack already holds one
        // entry; the music test measures the story's push and pop against that depth.
        BaseGame::Create().GetMusic().PushSound("audio/before.ogg", false);
    }
    // SetUp created the game object, so each test destroys it to start the next from nothing.
    void TearDown() override { BaseGame::Destroy(); }

    // Opens the story window and runs pages (Lua) as a story script would.
    WndStoryActivity* Open(const std::string& pages)
    {
        // DoModal opens the story dialog over the current top modal; the pages then run in the
        // window script, where each StoryPage adds a page to the open story window, and GetOpen
        // hands back that window (the tests assert it is not null).
        mEngine.Windows().RunScriptString(mEngine.Windows().GetTopModal(),
                                          "DoModal('scripts/windows/story.lua')");
        mEngine.WindowScript().DoLuaString(pages.c_str());
        return WndStoryActivity::GetOpen();
    }
    // Builds one StoryPage call; e.g. Page("story_btn_skip") gives a page titled by that key, with
    // no left character, the content key story_btn_done placed at (220, 140) and an empty
    // AdditionalWidgets; extra sits inside double quotes, so it may hold only single-quoted Lua
    // strings.
    std::string Page(const char* title, const char* left = "", const char* extra = "")
    {
        return std::string("StoryPage { TitleText = '") + title + "', LeftChar = '" + left +
               "', ContentText = 'story_btn_done', ContentX = 220, ContentY = 140, "
               "AdditionalWidgets = \"" +
               extra + "\" }\n";
    }
    // The buttons are not children of the story window, so they are looked up beside it.
    TWindow* Beside(const char* name) { return WndStoryActivity::GetOpen()->FindBeside(name); }
    bool Shown(const char* name) { return (Beside(name)->GetFlags() & TWindow::kShown) != 0; }
    std::string FinishLabel()
    {
        // The label is compared with the string table's text, not the key, so these checks follow
        // strings.xml.
        auto* finish = KindCast<YoltButton>(Beside("btnFinish"));
        return finish->GetLabel()->GetText().CStr();
    }
    // The finish button's top left corner in the dialog.
    std::pair<int, int> FinishPlace()
    {
        const TRect& rect = Beside("btnFinish")->GetRect();
        return {rect.left, rect.top};
    }
    std::string Text(const char* key) { return mEngine.Strings().GetString(key).CStr(); }
    std::string Title(WndStoryActivity& story)
    {
        return story.FindChild<YoltText>("TextTitle")->GetFullText().CStr();
    }

    TEngineFixture mEngine;
};

// A single page is both first and last: neither leafing button shows, and the finish button reads
// Done.
TEST_F(WndStoryActivityOnEngine, OnePageHidesTheLeafingButtonsAndFinishesWithDone)
{
    WndStoryActivity* story = Open(Page("story_btn_skip"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->GetPageCount(), 1u);
    EXPECT_FALSE(Shown("btnNext"));
    EXPECT_FALSE(Shown("btnPrevious"));
    EXPECT_EQ(FinishLabel(), Text("story_btn_done"));
    // (300, 500) is where story.lua puts btnFinish.
    EXPECT_EQ(FinishPlace(), std::make_pair(300, 500)) << "Done stays where the script put it";
    EXPECT_EQ(Title(*story), Text("story_btn_skip"));
    YoltText* content = story->FindChild<YoltText>("TextContent");
    // ContentX and ContentY from Page move the content text to (220, 140).
    EXPECT_EQ(content->GetRect().left, 220);
    EXPECT_EQ(content->GetRect().top, 140);
}

// The buttons of the first, middle and last pages: Back from the second page on, Next up
// to the one before the last, and the finish button, always in the place the script gave
// it, reading Skip until the last page and Done on it.
TEST_F(WndStoryActivityOnEngine, ThreePagesLeafWithTheArrowsAndTheLabelFollows)
{
    WndStoryActivity* story =
        Open(Page("story_btn_skip") + Page("story_btn_done") + Page("story_btn_skip"));
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(Shown("btnPrevious"));
    EXPECT_TRUE(Shown("btnNext"));
    EXPECT_EQ(FinishLabel(), Text("story_btn_skip"));
    const std::pair<int, int> home{300, 500};
    EXPECT_EQ(FinishPlace(), home);
    // One key press and what must follow it: the page reached, which leafing buttons show and the
    // finish label's key.
    struct TStep
    {
        int key;
        size_t page;
        bool next;
        bool previous;
        const char* label;
    };
    // Right leafs 0 to 1 to 2, and a third Right on the last page stays on 2; Left leafs back to 0
    // and a third Left stays on 0.
    const TStep steps[] = {
        {TKeyCode::kRight, 1, true, true, "story_btn_skip"},
        {TKeyCode::kRight, 2, false, true, "story_btn_done"},
        {TKeyCode::kRight, 2, false, true, "story_btn_done"},
        {TKeyCode::kLeft, 1, true, true, "story_btn_skip"},
        {TKeyCode::kLeft, 0, true, false, "story_btn_skip"},
        {TKeyCode::kLeft, 0, true, false, "story_btn_skip"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.page);
        // The key is taken even where the page cannot change.
        EXPECT_TRUE(story->OnKeyDown(step.key, 0));
        EXPECT_EQ(story->GetCurrentPage(), step.page);
        EXPECT_EQ(Shown("btnNext"), step.next);
        EXPECT_EQ(Shown("btnPrevious"), step.previous);
        EXPECT_EQ(FinishLabel(), Text(step.label));
        EXPECT_EQ(FinishPlace(), home);
    }
    // The Lua functions leaf as the keys do: from page 0 two Nexts reach page 2 (title
    // story_btn_skip), and one Previous returns to page 1 (title story_btn_done).
    mEngine.WindowScript().DoLuaString("OnBtnNext() OnBtnNext()");
    EXPECT_EQ(story->GetCurrentPage(), 2u);
    EXPECT_EQ(Title(*story), Text("story_btn_skip"));
    mEngine.WindowScript().DoLuaString("OnBtnPrevious()");
    EXPECT_EQ(story->GetCurrentPage(), 1u);
    EXPECT_EQ(Title(*story), Text("story_btn_done"));
}

// Page 0 and page 2 carry different left characters, page 1 none.
TEST_F(WndStoryActivityOnEngine, CharactersAreCentredAndAPageWithoutOneKeepsThePrevious)
{
    WndStoryActivity* story = Open(Page("story_btn_skip", kPicture) + Page("story_btn_done") +
                                   Page("story_btn_skip", kOtherPicture));
    ASSERT_NE(story, nullptr);
    YoltBitmap* left = story->FindChild<YoltBitmap>("LeftImage");
    const std::shared_ptr<TTexture> picture = TTexture::Get(kPicture, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(left->GetSprite()->GetTexture(), picture);
    // The image's rect is centred on LeftCharX/LeftCharY; e.g. a picture 64 wide and 32 high would
    // put its corner at (150 - 32, 300 - 16) = (118, 284).
    EXPECT_EQ(left->GetRect().left, 150 - picture->GetWidth() / 2);
    EXPECT_EQ(left->GetRect().top, 300 - picture->GetHeight() / 2);
    // Page 1's LeftChar is empty, so the picture of page 0 stays.
    story->OnBtnNext();
    EXPECT_EQ(left->GetSprite()->GetTexture(), picture) << "no LeftChar: the previous stays";
    // Page 2 names the other picture, which replaces the first.
    story->OnBtnNext();
    EXPECT_EQ(left->GetSprite()->GetTexture(), TTexture::Get(kOtherPicture, 0));
}

// Page 0's extra dialog holds a window named 'stamp'; page 1 has none.
TEST_F(WndStoryActivityOnEngine, ExtraWidgetsLiveOnlyWithTheirPage)
{
    WndStoryActivity* story =
        Open(Page("story_btn_skip", "", "MakeDialog { Window { name = 'stamp', w = 5, h = 5 } }") +
             Page("story_btn_done"));
    ASSERT_NE(story, nullptr);
    // The extra widgets are built into Dummy, the story's child window.
    TWindow* dummy = story->FindChild("Dummy", -1);
    ASSERT_NE(dummy, nullptr);
    ASSERT_NE(dummy->FindChild("stamp", -1), nullptr);
    // Leaving page 0 removes its widgets, and page 1 adds none, so Dummy is left empty.
    story->OnBtnNext();
    EXPECT_TRUE(dummy->GetChildren().empty());
}

TEST_F(WndStoryActivityOnEngine, ItsMusicPlaysWhileItLivesAndTheCallsAfterItDoNothing)
{
    BGMManager& music = BaseGame::Instance()->GetMusic();
    // The depth before the story opens; the story pushes its bgm on top of it.
    const size_t depth = music.GetDepth();
    WndStoryActivity* story = Open(Page("story_btn_skip") + Page("story_btn_done"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(music.GetDepth(), depth + 1);
    // Escape closes the story; the window goes away over the following steps, so the test steps
    // until GetOpen reports none.
    EXPECT_TRUE(story->OnKeyDown(TKeyCode::kEscape, 0));
    ASSERT_TRUE(mEngine.StepUntil([] { return WndStoryActivity::GetOpen() == nullptr; }));
    // Closing pops the story's music, back to the sound pushed in SetUp.
    EXPECT_EQ(music.GetDepth(), depth);
    // With no story open these calls only log; the log is checked for the OnBtnNext and StoryPage
    // lines.
    mEngine.WindowScript().DoLuaString("OnBtnNext() OnBtnPrevious() StoryPage { TitleText = 'x' }");
    const std::string log = mEngine.Log();
    EXPECT_NE(log.find("OnBtnNext without an open story window"), std::string::npos) << log;
    EXPECT_NE(log.find("StoryPage without an open story window"), std::string::npos) << log;
}

} // namespace
