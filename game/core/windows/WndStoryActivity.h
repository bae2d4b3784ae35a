#pragma once

// The story window: window type "WndStoryActivity", built by "wndstoryactivity.lua",
// which leaves its pages to a story script run after it (Lua "StoryPage", StoryPageData).
// The first page shows as soon as it arrives; the player leafs with the buttons
// "btnNext" and "btnPrevious" (their commands call Lua "OnBtnNext" and "OnBtnPrevious")
// or the arrow keys, and closes the story with "btnFinish" or Escape, Enter or space.
//
// The window script builds, beside the story window (under its parent): a YoltBitmap
// "storyBG" (the background, centred in the story window), a TImage "CountryBG", and
// YoltButtons "btnNext", "btnPrevious" and "btnFinish"; inside it: YoltBitmaps
// "LeftImage" and "RightImage" (each centred on its style point "LeftCharX"/"LeftCharY",
// "RightCharX"/"RightCharY"), YoltTexts "TextTitle" (placed at 200, 75) and
// "TextContent" (sized to its text at the page's ContentX, ContentY), and a window
// "Dummy", in which the current page's extra widgets (its window-script text) are built
// and which the next page shown empties. Each of them may be missing.
// "btnNext" shows while a page follows, "btnPrevious" while one precedes; the finish
// button's label reads "story_btn_skip" before the last page and "story_btn_done" on it.
// The style's "bgm" music plays while the window lives (the music before it resumes
// after).
//
// One story window is open at a time: the one built last. "OnBtnNext" and
// "OnBtnPrevious" act on it; with none open they do nothing and say so in the log.
// Main thread only.

#include "engine/script/TLifeline.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/StoryPageData.h"

#include <cstddef>
#include <vector>

namespace YOLT::Core {

class WndStoryActivity : public TWindowIdentified<WndStoryActivity, TWindow, "WndStoryActivity">
{
public:
    static constexpr int kPeriodMs = 16;
    static constexpr int kTitleX = 200;
    static constexpr int kTitleY = 75;

    // The story window alive (the top one, when dialogs stack; one closed this frame
    // until it is deleted), or null.
    static WndStoryActivity* GetOpen();

    // Publishes "OnBtnNext" and "OnBtnPrevious"; called once this window is gone, they
    // only say so in the log.
    WndStoryActivity();
    ~WndStoryActivity() override;

    // Takes the keyboard focus, reads the character points and pushes the music.
    void PostChildrenInit(const TWindowStyle& style) override;
    bool Update() override { return true; }
    // Every key counts as handled.
    bool OnKeyDown(int key, int flags) override;

    void AppendPage(const StoryPageData& page);
    void OnBtnNext();
    void OnBtnPrevious();

    size_t GetPageCount() const { return mPages.size(); }
    size_t GetCurrentPage() const { return mIndex; }
    int GetLeftX() const { return mLeftX; }
    int GetLeftY() const { return mLeftY; }
    int GetRightX() const { return mRightX; }
    int GetRightY() const { return mRightY; }
    // A window of the story's parent (the story's siblings), or null.
    TWindow* FindBeside(const TString& name) const;

private:
    void ShowPage(size_t index);
    void UpdateButtons();

    std::vector<StoryPageData> mPages;
    size_t mIndex = 0;
    int mLeftX = 0;
    int mLeftY = 0;
    int mRightX = 0;
    int mRightY = 0;
    bool mMusicPushed = false;
    TLifeline mLifeline;
};

} // namespace YOLT::Core
