// Every story of the game's own content in the game's story window, as the level selector
// opens one over the screen it leaves: each page reached with Next, Back and Next again on
// the last, and Done; the leafing buttons of its first, middle and last pages and the
// sprigs behind them, and with VELMORA_FRAMES each page written as a picture
// (<story>_<page>.png).

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/xml/TStringTable.h"
#include "engine/script/TScript.h"
#include "game/core/script/ModalWindows.h"
#include "game/core/widgets/YoltButton.h"
#include "game/core/windows/WndStoryActivity.h"
#include "tests/game/shell/FrontEnd.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace YOLT::Velmora {
namespace {

using Core::WndStoryActivity;

// Each leafing button and the sprig behind it.
constexpr std::pair<const char*, const char*> kSprigs[] = {{"btnPrevious", "sprigPrevious"},
                                                           {"btnNext", "sprigNext"}};

// The story scripts of the levels' folders, in order.
std::vector<std::string> GameStories()
{
    const std::filesystem::path assets = std::filesystem::path(VELMORA_BINARY_DIR) / "assets";
    std::vector<std::string> stories;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "level")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.find("_story_") != std::string::npos &&
            entry.path().extension() == ".lua")
            stories.push_back(std::filesystem::relative(entry.path(), assets).generic_string());
    }
    std::sort(stories.begin(), stories.end());
    return stories;
}

class GameStoriesTest : public FrontEnd
{
protected:
    // Opens the story window over the menu and runs the story script in it, as the
    // level selector does; the open story, once it takes clicks.
    WndStoryActivity* Open(const std::string& story)
    {
        TScript* script = Core::RunDoModal("wndstoryactivity.lua");
        EXPECT_NE(script, nullptr);
        if (script == nullptr)
            return nullptr;
        TPlatform* platform = TPlatform::GetInstance();
        script->RunScript(story.c_str(),
                          platform != nullptr ? &platform->GetAssetManager() : nullptr);
        const bool shown = StepUntil([] {
            return WndStoryActivity::GetOpen() != nullptr &&
                   !Core::WndTransition::IsTransitionActive();
        });
        EXPECT_TRUE(shown) << story;
        return shown ? WndStoryActivity::GetOpen() : nullptr;
    }

    static TWindow* Button(const char* name) { return SpaSession::FindShownOnTop(name); }
    // Clicks the shown button name; false when it is not shown.
    bool Press(const char* name)
    {
        TWindow* button = Button(name);
        if (button != nullptr)
            mSession.Click(*button);
        return button != nullptr;
    }
    static bool Covers(const TRect& outer, const TRect& inner)
    {
        return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
               inner.bottom <= outer.bottom;
    }
    // Where window stands among its siblings, from the front.
    static size_t ChildIndex(const TWindow& window)
    {
        size_t index = 0;
        if (const TWindow* parent = window.GetParent()) {
            for (const auto& child : parent->GetChildren()) {
                if (child.get() == &window)
                    return index;
                ++index;
            }
        }
        return index;
    }
    static std::string Text(const char* key)
    {
        return TPlatform::GetInstance()->GetStringTable().GetString(key).CStr();
    }
};

// The leafing buttons of the first, middle and last pages, the finish button in its own
// place on each, reading Skip and then Done; each leafing button lies over its sprig, which
// shows where the button is not needed. On the last page Back leads to the page before and
// Next back again, and Done closes the story.
TEST_F(GameStoriesTest, EachStoryLeafsToItsLastPageAndBackAndDoneClosesIt)
{
    const std::vector<std::string> stories = GameStories();
    ASSERT_GE(stories.size(), 20u) << "the levels' opening and closing stories";
    for (const std::string& story : stories) {
        SCOPED_TRACE(story);
        WndStoryActivity* window = Open(story);
        ASSERT_NE(window, nullptr);
        const size_t pages = window->GetPageCount();
        ASSERT_GE(pages, 1u);
        const std::string name = std::filesystem::path(story).stem().string();
        for (const auto& [button, sprig] : kSprigs) {
            SCOPED_TRACE(button);
            const TWindow* shown = window->FindBeside(button);
            const TWindow* under = window->FindBeside(sprig);
            ASSERT_NE(shown, nullptr);
            ASSERT_NE(under, nullptr);
            EXPECT_TRUE(Covers(shown->GetRect(), under->GetRect())) << "hidden by its button";
            EXPECT_LT(ChildIndex(*shown), ChildIndex(*under)) << "the button stands in front";
        }
        const TRect home = window->FindBeside("btnFinish")->GetRect();
        for (size_t page = 0; page < pages; ++page) {
            SCOPED_TRACE(page);
            ASSERT_EQ(window->GetCurrentPage(), page);
            const bool last = page + 1 == pages;
            EXPECT_EQ(Button("btnPrevious") != nullptr, page > 0);
            EXPECT_EQ(Button("btnNext") != nullptr, !last);
            auto* finish = KindCast<Core::YoltButton>(Button("btnFinish"));
            ASSERT_NE(finish, nullptr);
            EXPECT_EQ(std::string(finish->GetLabel()->GetText().CStr()),
                      Text(last ? "story_btn_done" : "story_btn_skip"));
            const TRect place = finish->GetRect();
            EXPECT_TRUE(place.left == home.left && place.top == home.top) << "it keeps its place";
            WriteFrameIfAsked(mSession, name + "_" + std::to_string(page + 1) + ".png");
            if (last)
                break;
            ASSERT_TRUE(Press("btnNext"));
            ASSERT_TRUE(StepUntil([&] { return window->GetCurrentPage() == page + 1; }));
        }
        if (pages > 1) {
            ASSERT_TRUE(Press("btnPrevious"));
            ASSERT_TRUE(StepUntil([&] { return window->GetCurrentPage() == pages - 2; }));
            ASSERT_TRUE(Press("btnNext"));
            ASSERT_TRUE(StepUntil([&] { return window->GetCurrentPage() == pages - 1; }));
        }
        ASSERT_TRUE(Press("btnFinish"));
        ASSERT_TRUE(StepUntil([] { return IsMenuOnTop(); })) << "Done closes the story";
    }
}

} // namespace
} // namespace YOLT::Velmora
