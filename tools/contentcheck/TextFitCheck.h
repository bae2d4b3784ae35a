#pragma once
// Whether every text the game shows fits the window that shows it, laid out in the font,
// size and alignment the window draws it with (TextFit):
// - the labels the window scripts of scripts/windows/ give their texts and buttons (a
//   string key's text, or a text as written), each in its own box (a button's label in
//   its up picture);
// - the texts the game's code writes into windows of those scripts (the code's list,
//   TCodeText): notes, tutorial steps, results, tips and recaps, the shop's pop-ups;
// - the pages of the stories: the title in the story window's title box, the text at the
//   page's place, as wide as the story window's text box and down to its buttons, and
//   the texts of the page's own widgets (a text of no height also down to the buttons);
//   and each of their lines clear of the pictures the page shows (the country's picture
//   and the two characters, each where the story window puts it, and a page without one
//   of them keeping the one of the page before).
// One problem for each text that does not fit, for each story text and picture it runs
// under, for each button label a window script
// writes as text of its own ("#Back") instead of naming a key of the string table, and
// for each window script that cannot be laid out (WindowScriptLayout) unless another
// script only reads it as a part of itself.

#include "engine/foundation/math/TRect.h"
#include "tools/contentcheck/CodeNames.h"
#include "tools/contentcheck/LevelDayCheck.h"
#include "tools/contentcheck/TextFit.h"
#include "tools/contentcheck/WindowScriptLayout.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class ContentFolder;

class TextFitCheck
{
public:
    static constexpr const char* kWindowFolder = "scripts/windows/";
    static constexpr const char* kStoryWindow = "scripts/windows/wndstoryactivity.lua";
    static constexpr const char* kStoryTitle = "TextTitle";
    static constexpr const char* kStoryText = "TextContent";
    static constexpr const char* kStoryCountry = "CountryBG";
    static constexpr const char* kStoryLeft = "LeftImage";
    static constexpr const char* kStoryRight = "RightImage";

    // strings: the string table, key to text.
    TextFitCheck(const ContentFolder& folder, const std::map<std::string, std::string>& strings);

    // The window scripts' own labels and the texts the code writes into their windows.
    void CheckWindowScripts(const std::vector<TCodeText>& codeTexts);
    // The pages of the story script story (each story once).
    void CheckStory(const std::string& story, const std::vector<LevelDayCheck::TStoryPage>& pages);

    const std::vector<std::string>& Problems() const { return mProblems; }

private:
    // A text to lay out: what it is called in a problem, and the text itself.
    struct TShownText
    {
        std::string mWhat;
        std::string mText;
    };
    // A picture a story page shows, and where on the screen.
    struct TPlacedPicture
    {
        std::string mPicture;
        TRect mPlace;
    };
    // Where a story window puts its pictures.
    struct TStoryStage
    {
        bool mCountry = false; // each: whether the window script makes that picture
        int mCountryX = 0;
        int mCountryY = 0;
        bool mLeft = false;
        int mLeftX = 0;
        int mLeftY = 0;
        bool mRight = false;
        int mRightX = 0;
        int mRightY = 0;
        int mStoryX = 0; // the story window's top left corner
        int mStoryY = 0;
    };

    // The windows of a window script, laid out once; null when it could not be.
    const std::vector<TLaidWindow>* Laid(const std::string& script);
    void CheckLabels(const std::string& script, const std::vector<TLaidWindow>& windows);
    void CheckCodeText(const TCodeText& codeText);
    // The box a window shows its label or text in; false for a window that shows none.
    bool BoxOf(const TLaidWindow& window, TTextBox& box) const;
    // A label as the window shows it ("#" a text as written, a number, else a key);
    // false for a key the string table lacks (reported apart).
    bool LabelText(const std::string& label, TShownText& shown) const;
    std::vector<TShownText> Expand(const std::string& textTemplate) const;
    std::string Resolve(const std::string& text) const;
    void Check(const std::string& where, const TShownText& shown, const TTextBox& box);
    static TStoryStage StageOf(const std::vector<TLaidWindow>& windows);
    // The pictures the page shows on top of those of the pages before it (shown).
    void ShowPictures(const LevelDayCheck::TStoryPage& page, const TStoryStage& stage,
                      std::vector<TPlacedPicture>& shown) const;
    // The box of a story text window that grows to its text: as wide as the window, down
    // from top (on the screen) to the buttons under the page.
    static void GrowingBox(const TLaidWindow& text, int top, int buttonsTop, TTextBox& box);
    // The texts of a page's own widgets (widgets, window-script text run in the story
    // window): each fits its box and stays clear of the pictures the page shows.
    void CheckStoryWidgets(const std::string& where, const std::string& widgets,
                           const TStoryStage& stage, int buttonsTop,
                           const std::vector<TPlacedPicture>& pictures);
    // One problem for each picture that a line of the text (laid out in box, its top left
    // corner at x, y on the screen) runs under.
    void CheckClear(const std::string& where, const TShownText& shown, const TTextBox& box, int x,
                    int y, const std::vector<TPlacedPicture>& pictures);

    const ContentFolder& mFolder;
    const std::map<std::string, std::string>& mStrings;
    TextFit mFit;
    std::map<std::string, std::vector<TLaidWindow>> mLaid;
    std::map<std::string, std::string> mFailures; // script: why it could not be laid out
    std::set<std::string> mIncluded;              // scripts read by others
    std::set<std::string> mStoriesChecked;
    std::set<std::string> mReported;
    std::vector<std::string> mProblems;
};
