#pragma once

// One page of a story (WndStoryActivity), as a story script describes it with the Lua
// constructor "StoryPage":
//
//     StoryPage { BackgroundImage = "common/screens/story/story_bg.jpg",
//                 CountryBg = "common/screens/story/country_spa1.png",
//                 LeftChar = "...", RightChar = "...", TitleText = "story1_title",
//                 ContentText = "story1_text", ContentX = 220, ContentY = 140,
//                 AdditionalWidgets = "YoltBitmap { name = 'stamp', ... }" }
//
// Pictures are texture names, texts string-table keys; an empty (or missing) entry
// leaves that part of the story window as the previous page left it. The page goes to
// the story window that is open; with none it is dropped (said in the log).

#include "engine/foundation/core/TString.h"

#include <cstdint>

class TLuaTable;

namespace YOLT::Core {

class WndStoryActivity;

struct StoryPageData
{
    TString backgroundImage;
    TString countryBg;
    TString leftChar;
    TString rightChar;
    TString titleText;
    TString contentText;
    TString additionalWidgets;
    int32_t contentX = 0;
    int32_t contentY = 0;

    // The page of a "StoryPage" table (a missing table reads as an empty page).
    static StoryPageData FromTable(TLuaTable* table);
    // The Lua "StoryPage": the page goes to the open story window.
    static void CreateFromScript(TLuaTable* table);

    // Shows the page's parts in story (see WndStoryActivity).
    void ApplyTo(WndStoryActivity& story) const;
};

// Registers "StoryPage" with the entity registry's script constructors (once: a second
// start-up in the same process finds it there).
void RegisterStoryPages();

} // namespace YOLT::Core
