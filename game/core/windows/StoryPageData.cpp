/*
 * Reads a story page from a "StoryPage" Lua table and shows it in the story window. FromTable
 * copies the table's fields, and CreateFromScript, the constructor that RegisterStoryPages
 * installs, appends the page to the open WndStoryActivity. ApplyTo later fills that window's named
 * widgets from the non-empty fields and leaves the others as they were.
 */
#include "game/core/windows/StoryPageData.h"

#include "engine/foundation/app/TPlatform.h"
#include "engine/foundation/core/DebugLog.h"
#include "engine/graphics/TTexture.h"
#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/widgets/TImage.h"
#include "game/core/entity/EntityRegistry.h"
#include "game/core/widgets/YoltBitmap.h"
#include "game/core/widgets/YoltText.h"
#include "game/core/windows/WndStoryActivity.h"

namespace YOLT::Core {

namespace {

// bitmap shows the picture with its centre on (x, y).
void ShowCentred(YoltBitmap* bitmap, const TString& picture, int x, int y)
{
    // A missing widget is skipped silently.
    if (bitmap == nullptr)
        return;
    std::shared_ptr<TTexture> texture = TTexture::Get(picture, 0);
    const int width = texture != nullptr ? texture->GetWidth() : 0;
    // A missing texture counts as 0 by 0, so the bitmap's corner lands on (x, y) itself.
    const int height = texture != nullptr ? texture->GetHeight() : 0;
    bitmap->SetTexture(std::move(texture));
    // Example: a 200 by 100 picture centred on (400, 300) gets its corner at (300, 250).
    bitmap->MoveTo(x - width / 2, y - height / 2);
}

// Puts the localised text of key into text; with fit, the widget is resized to its text before
// being moved to (x, y).
void ShowText(YoltText* text, const TString& key, int x, int y, bool fit)
{
    if (text == nullptr)
        return;
    text->SetText(TPlatform::LocalText(key));
    if (fit)
        text->FitToText();
    text->MoveTo(x, y);
}

} // namespace

StoryPageData StoryPageData::FromTable(TLuaTable* table)
{
    StoryPageData page;
    // A null table gives the all-empty page, on which ApplyTo changes nothing.
    if (table == nullptr)
        return page;
    page.backgroundImage = table->GetString("BackgroundImage");
    page.countryBg = table->GetString("CountryBg");
    page.leftChar = table->GetString("LeftChar");
    page.rightChar = table->GetString("RightChar");
    page.titleText = table->GetString("TitleText");
    page.contentText = table->GetString("ContentText");
    page.additionalWidgets = table->GetString("AdditionalWidgets");
    // ContentX and ContentY are read as Lua numbers, 0 when missing, and converted to int32_t.
    page.contentX = LuaBinding::ToInteger<int32_t>(table->GetNumber("ContentX", 0.0));
    page.contentY = LuaBinding::ToInteger<int32_t>(table->GetNumber("ContentY", 0.0));
    return page;
}

void StoryPageData::CreateFromScript(TLuaTable* table)
{
    WndStoryActivity* story = WndStoryActivity::GetOpen();
    // The page is not kept for a story window opened later.
    if (story == nullptr) {
        TraceLog("story: StoryPage without an open story window; the page is dropped");
        return;
    }
    story->AppendPage(FromTable(table));
}

void StoryPageData::ApplyTo(WndStoryActivity& story) const
{
    if (backgroundImage.Length() > 0) {
        // Background and country pictures are looked up beside the story window, not among its
        // children, and a widget of another kind is skipped; the background is centred on the
        // story window's middle.
        if (auto* background = KindCast<YoltBitmap>(story.FindBeside("storyBG")))
            ShowCentred(background, backgroundImage, story.GetWidth() / 2, story.GetHeight() / 2);
    }
    if (countryBg.Length() > 0) {
        if (auto* country = KindCast<TImage>(story.FindBeside("CountryBG")))
            country->SetImage(TTexture::Get(countryBg, 0), 1.0f);
    }
    // Character pictures are centred on the story window's left and right points.
    if (leftChar.Length() > 0)
        ShowCentred(story.FindChild<YoltBitmap>("LeftImage"), leftChar, story.GetLeftX(),
                    story.GetLeftY());
    if (rightChar.Length() > 0)
        ShowCentred(story.FindChild<YoltBitmap>("RightImage"), rightChar, story.GetRightX(),
                    story.GetRightY());
    if (titleText.Length() > 0)
        ShowText(story.FindChild<YoltText>("TextTitle"), titleText, WndStoryActivity::kTitleX,
                 WndStoryActivity::kTitleY, false);
    if (contentText.Length() > 0)
        ShowText(story.FindChild<YoltText>("TextContent"), contentText, contentX, contentY, true);
    if (additionalWidgets.Length() > 0) {
        // Built inside "Dummy", which the next page empties; without it, in the story.
        TWindow* holder = story.FindChild("Dummy", -1);
        // Without a window manager the widget script is not run.
        if (TWindowManager* manager = GetWindowManager())
            manager->RunScriptString(holder != nullptr ? holder : &story, additionalWidgets);
    }
}

void RegisterStoryPages()
{
    EntityRegistry& registry = EntityRegistry::Instance();
    if (registry.Find("StoryPage") == nullptr)
        registry.Register("StoryPage", &StoryPageData::CreateFromScript);
}

} // namespace YOLT::Core
