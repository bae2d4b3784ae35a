/*
 * Runs a paged story window. Pages arrive as StoryPageData and show one at a time: each page's
 * ApplyTo fills the window after the "Dummy" child's children are cleared. The Next, Previous and
 * Finish buttons beside the window follow the page index. The arrow keys and the Lua functions
 * OnBtnNext and OnBtnPrevious turn pages, while Escape, Return and Space run the script's
 * CloseWindow. The style's music is pushed at build and popped at deletion. GetOpen finds the
 * story window among dialogs, the root and windows closed but not yet deleted.
 */
#include "game/core/windows/WndStoryActivity.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/platform/TKeyCode.h"
#include "engine/script/TScript.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowAnim.h"
#include "engine/ui/window/TWindowSpider.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/game/BaseGame.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/script/ScriptPublisher.h"
#include "game/core/script/WindowScript.h"
#include "game/core/widgets/YoltButton.h"

namespace YOLT::Core {

namespace {

// Logged when Lua calls a page function after the window is gone.
constexpr const char* kGoneLog = "story: %s without an open story window; ignored";

// Stops at the first story window of a dialog.
class FindStory final : public TWindowSpider
{
public:
    // Returns true to keep walking while nothing is found; the first match returns false.
    bool Visit(TWindow* window) override
    {
        mStory = KindCast<WndStoryActivity>(window);
        return mStory == nullptr;
    }

    WndStoryActivity* mStory = nullptr;
};

WndStoryActivity* FindStoryIn(TWindow* dialog)
{
    if (dialog == nullptr)
        return nullptr;
    // The dialog itself is checked before its descendants.
    if (auto* story = KindCast<WndStoryActivity>(dialog))
        return story;
    FindStory finder;
    dialog->ForEachDescendant(finder);
    return finder.mStory;
}

} // namespace

WndStoryActivity* WndStoryActivity::GetOpen()
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr)
        return nullptr;
    // The modal stack is searched in the manager's order, and the first match wins.
    for (TModalWindow* dialog : manager->GetModalStack()) {
        if (WndStoryActivity* story = FindStoryIn(dialog))
            return story;
    }
    if (WndStoryActivity* story = FindStoryIn(manager->GetRootWindow()))
        return story;
    // A story closed this frame plays its music until it is deleted.
    const auto& closed = manager->GetClosedWindows();
    // Newest closed windows first.
    for (auto window = closed.rbegin(); window != closed.rend(); ++window) {
        if (WndStoryActivity* story = FindStoryIn(window->get()))
            return story;
    }
    return nullptr;
}

WndStoryActivity::WndStoryActivity()
{
    // mLifeline ties both functions to this window.
    ScriptPublisher(WindowScript::GetState(), *this, mLifeline)
        .AddOrLog<&WndStoryActivity::OnBtnNext>("OnBtnNext", kGoneLog)
        .AddOrLog<&WndStoryActivity::OnBtnPrevious>("OnBtnPrevious", kGoneLog);
}

WndStoryActivity::~WndStoryActivity()
{
    BaseGame* game = BaseGame::Instance();
    // Popped only when this window's push added to the stack.
    if (mMusicPushed && game != nullptr)
        game->GetMusic().PopSound();
}

void WndStoryActivity::PostChildrenInit(const TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // Its update has nothing to step: the task rides along with the turns other work
    // brings instead of waking the loop every kPeriodMs while the player reads.
    if (TWindowAnim* anim = GetAnimTask())
        anim->StartWithTurns();
    if (TWindowManager* manager = GetWindowManager())
        manager->SetFocusWindow(this);
    // Character positions; 0 when the style omits them.
    mLeftX = style.GetInt("LeftCharX", 0);
    mLeftY = style.GetInt("LeftCharY", 0);
    mRightX = style.GetInt("RightCharX", 0);
    mRightY = style.GetInt("RightCharY", 0);
    const TString music = style.GetString("bgm", TString());
    if (BaseGame* game = BaseGame::Instance(); game != nullptr && music.Length() > 0) {
        // Popped on close only when it went on the stack: a missing file pushes nothing.
        const size_t depth = game->GetMusic().GetDepth();
        game->GetMusic().PushSound(music, false);
        // Example: a depth of 2 before and 3 after means this window pushed the music.
        mMusicPushed = game->GetMusic().GetDepth() > depth;
    }
}

bool WndStoryActivity::OnKeyDown(int key, int flags)
{
    (void)flags;
    // Every key returns true, so no key goes further.
    if (key == TKeyCode::kRight) {
        OnBtnNext();
    } else if (key == TKeyCode::kLeft) {
        OnBtnPrevious();
    } else if (key == TKeyCode::kEscape || key == TKeyCode::kReturn || key == TKeyCode::kSpace) {
        if (TScript* script = WindowScript::Get())
            script->DoLuaString("CloseWindow();");
    }
    return true;
}

TWindow* WndStoryActivity::FindBeside(const TString& name) const
{
    TWindow* parent = GetParent();
    return parent != nullptr ? parent->FindChild(name, -1) : nullptr;
}

void WndStoryActivity::AppendPage(const StoryPageData& page)
{
    mPages.push_back(page);
    // The first page shows on arrival; later pages only update the buttons.
    if (mPages.size() == 1)
        ShowPage(0);
    UpdateButtons();
}

void WndStoryActivity::OnBtnNext()
{
    // With 3 pages at index 2, this returns and stays on the last page.
    if (mPages.empty() || mIndex + 1 >= mPages.size())
        return;
    ShowPage(mIndex + 1);
    UpdateButtons();
}

void WndStoryActivity::OnBtnPrevious()
{
    // The zero check keeps the unsigned index from wrapping.
    if (mPages.empty() || mIndex == 0)
        return;
    ShowPage(mIndex - 1);
    UpdateButtons();
}

void WndStoryActivity::ShowPage(size_t index)
{
    mIndex = index;
    // Removes the previous page's content before the new page applies.
    if (TWindow* dummy = FindChild("Dummy", -1))
        dummy->DeleteChildren();
    mPages[index].ApplyTo(*this);
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
}

void WndStoryActivity::UpdateButtons()
{
    // Example: with 3 pages at index 1, both arrows show and Finish reads "story_btn_skip"; at
    // index 2 it reads "story_btn_done".
    const bool more = mIndex + 1 < mPages.size();
    SetWindowVisible(FindBeside("btnNext"), more);
    SetWindowVisible(FindBeside("btnPrevious"), mIndex > 0);
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
    auto* finish = KindCast<YoltButton>(FindBeside("btnFinish"));
    // Without a Finish button or its label, the text stays as it is.
    if (finish == nullptr || finish->GetLabel() == nullptr)
        return;
    finish->GetLabel()->SetText(TPlatform::LocalText(more ? "story_btn_skip" : "story_btn_done"));
}

} // namespace YOLT::Core
