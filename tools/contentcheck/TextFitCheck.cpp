/*
 * Checks that the texts windows show fit the boxes they are drawn in and, on story pages, that
 * they do not lie under the pictures shown there. Laid lays out each window script once and caches
 * its windows or its error, and it records every script another one includes. CheckWindowScripts
 * lays out each script of the window folder, reports the failed ones, then checks labels and code
 * texts. CheckStory places the story window's title, text and widget texts on the screen next to
 * the country and character pictures. Every problem gathers in mProblems, and mReported drops
 * repeats.
 */
#include "tools/contentcheck/TextFitCheck.h"

#include "engine/graphics/text/TTextLayout.h"
#include "game/core/graphics/TextSprite.h"
#include "tools/contentcheck/ContentFolder.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

constexpr const char* kScriptEnd = ".lua";
// What a text window draws in without a font of its own (TText), and a button's label
// (YoltButton: its own default size, centred both ways in the up picture, or in a box of
// 100 x 100 without one).
constexpr int kTextSize = 16;
constexpr int kButtonLabelSize = 15;
constexpr int kButtonLabelFlags = TTextLayout::kCenter | TTextLayout::kCenterVertical;
constexpr int kButtonLabelBox = 100;
// How much of a text a problem quotes.
constexpr size_t kQuoted = 40;

bool IsTextType(const std::string& type)
{
    return type == "Text" || type == "YoltText";
}

// The game's text window draws its text through a TextSprite, which keeps a margin on
// every side of its box.
int SpriteInset(const std::string& type)
{
    // Only YoltText gets the TextSprite margin; every other type gets an inset of 0.
    return type == "YoltText" ? YOLT::Core::TextSprite::kMargin : 0;
}

bool IsButtonType(const std::string& type)
{
    return type == "Button" || type == "YoltButton";
}

bool IsNumber(const std::string& text)
{
    // Digits, dots and minus signs in any order count, so "1.2.3" or "-" is also shown as written
    // rather than looked up.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

// Whether key matches pattern, '*' standing for any characters.
bool Matches(const char* pattern, const char* key)
{
    // Recursive: a '*' first tries to match nothing, then consumes one key character and tries
    // again. For example, "day*_title" against "day3_title" matches "day", the star takes "3", and
    // "_title" matches the rest.
    if (*pattern == '\0')
        return *key == '\0';
    if (*pattern == '*')
        return Matches(pattern + 1, key) || (*key != '\0' && Matches(pattern, key + 1));
    return *key == *pattern && Matches(pattern + 1, key + 1);
}

std::string Quoted(const std::string& text)
{
    // Shows at most kQuoted (40) characters followed by "...", with newlines turned into spaces so
    // a problem stays on one line.
    std::string shown = text.size() > kQuoted ? text.substr(0, kQuoted) + "..." : text;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return "\"" + shown + "\"";
}

} // namespace

TextFitCheck::TextFitCheck(const ContentFolder& folder,
                           const std::map<std::string, std::string>& strings)
    : mFolder(folder), mStrings(strings), mFit(folder)
{
}

const std::vector<TLaidWindow>* TextFitCheck::Laid(const std::string& script)
{
    // A script is laid out at most once: later calls get the cached windows or, for a cached
    // failure, null.
    const auto found = mLaid.find(script);
    if (found != mLaid.end())
        return &found->second;
    if (mFailures.count(script) != 0)
        return nullptr;
    WindowScriptLayout layout(mFolder);
    std::string error;
    const bool ran = layout.Run(script, error);
    // Included scripts are recorded whether or not this run succeeds, so CheckWindowScripts can
    // tell scripts that are parts of others from standalone ones.
    mIncluded.insert(layout.Included().begin(), layout.Included().end());
    if (!ran) {
        mFailures[script] = error;
        return nullptr;
    }
    // The pointer points into mLaid, so callers hold it only while no other script is added.
    return &(mLaid[script] = layout.Windows());
}

void TextFitCheck::CheckWindowScripts(const std::vector<TCodeText>& codeTexts)
{
    for (const std::string& file : mFolder.Files()) {
        // rfind at position 0 tests whether the path starts with kWindowFolder.
        if (file.rfind(kWindowFolder, 0) == 0 && ContentFolder::EndsWith(file, kScriptEnd))
            Laid(file);
    }
    // A part of other scripts (a note's or a dialog's layout) needs what they give it.
    for (const auto& [script, error] : mFailures) {
        // A failure is reported only for a script that no other script includes.
        if (mIncluded.count(script) == 0)
            mProblems.push_back("text fit: " + script + " cannot be laid out: " + error);
    }
    for (const auto& [script, windows] : mLaid)
        CheckLabels(script, windows);
    for (const TCodeText& codeText : codeTexts)
        CheckCodeText(codeText);
}

// For a YoltButton, the label box is the up picture's size, or 100 x 100 without a picture. For a
// Text or YoltText of positive size, the box is the window's size less the sprite margin on each
// side. Any other window yields false.
bool TextFitCheck::BoxOf(const TLaidWindow& window, TTextBox& box) const
{
    box.mFont = window.mFont;
    box.mPadding = window.mPadding;
    if (window.mType == "YoltButton") {
        const bool pictured = window.mPictureWidth > 0 && window.mPictureHeight > 0;
        box.mWidth = pictured ? window.mPictureWidth : kButtonLabelBox;
        box.mHeight = pictured ? window.mPictureHeight : kButtonLabelBox;
        box.mSize = window.mFontSize > 0 ? window.mFontSize : kButtonLabelSize;
        box.mFlags = kButtonLabelFlags;
        // A button label gets no extra line spacing, whatever padding the window sets.
        box.mPadding = 0;
        return true;
    }
    if (!IsTextType(window.mType))
        return false;
    // A window of no size draws nothing: the story's text grows to its text (CheckStory).
    if (window.mWidth <= 0 || window.mHeight <= 0)
        return false;
    const int inset = SpriteInset(window.mType);
    // For example, a YoltText of 300 x 100 with margin m gives (300 - 2m) x (100 - 2m). The max
    // keeps a window smaller than both margins at 0 instead of negative.
    box.mWidth = std::max(window.mWidth - 2 * inset, 0);
    box.mHeight = std::max(window.mHeight - 2 * inset, 0);
    box.mSize = window.mFontSize > 0 ? window.mFontSize : kTextSize;
    box.mFlags = window.mFlags;
    return true;
}

void TextFitCheck::CheckLabels(const std::string& script, const std::vector<TLaidWindow>& windows)
{
    for (const TLaidWindow& window : windows) {
        // A button's words come from the string table, not from the script.
        const std::string& label = window.mLabel;
        // A label counts as a button's when its window is a button or its parent index names one;
        // a parent index outside the list is ignored.
        const bool onButton =
            IsButtonType(window.mType) ||
            (window.mParent >= 0 && window.mParent < static_cast<int>(windows.size()) &&
             IsButtonType(windows[static_cast<size_t>(window.mParent)].mType));
        // Only '#' labels with no marked key and at least one letter are flagged; a digits-only
        // text such as "#42" passes.
        if (onButton && label.size() > 1 && label[0] == '#' &&
            WindowScriptLayout::MarkedKeys(label).empty() &&
            std::any_of(label.begin(), label.end(),
                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            mProblems.push_back("text as written: " + script + ", window " + window.mName +
                                ": the button's label " + Quoted(label) +
                                " is text of the script; give it a key of strings.xml");
        TTextBox box;
        TShownText shown;
        // Windows with no label, with no text box, or with a key missing from strings.xml are not
        // measured here.
        if (window.mLabel.empty() || !BoxOf(window, box) || !LabelText(window.mLabel, shown))
            continue;
        Check(script + ", window " + window.mName, shown, box);
    }
}

void TextFitCheck::CheckCodeText(const TCodeText& codeText)
{
    // Every text window of that script with the given name is checked against every expansion of
    // the template.
    const std::vector<TLaidWindow>* windows = Laid(codeText.mScript);
    if (windows == nullptr) {
        mProblems.push_back("text fit: " + codeText.mWhere + ": " + codeText.mScript +
                            " cannot be laid out");
        return;
    }
    bool found = false;
    for (const TLaidWindow& window : *windows) {
        TTextBox box;
        if (window.mName != codeText.mWindow || !BoxOf(window, box))
            continue;
        found = true;
        // A template whose pattern matches no key expands to nothing, so no check runs for it.
        for (const TShownText& shown : Expand(codeText.mTemplate))
            Check(codeText.mScript + ", window " + window.mName, shown, box);
    }
    if (!found)
        mProblems.push_back("text fit: " + codeText.mWhere + ": " + codeText.mScript +
                            " makes no text window " + codeText.mWindow);
}

void TextFitCheck::CheckStory(const std::string& story,
                              const std::vector<LevelDayCheck::TStoryPage>& pages)
{
    // Each story is checked once, however many times it is passed in.
    if (!mStoriesChecked.insert(story).second)
        return;
    const std::vector<TLaidWindow>* windows = Laid(kStoryWindow);
    if (windows == nullptr)
        return; // reported with the window scripts
    const TLaidWindow* title = nullptr;
    const TLaidWindow* text = nullptr;
    // The page's text reaches down to the buttons under the page.
    int buttonsTop = INT_MAX;
    // A later window with the title or text name replaces an earlier one. buttonsTop becomes the
    // highest top among the other YoltButtons.
    for (const TLaidWindow& window : *windows) {
        if (window.mName == kStoryTitle)
            title = &window;
        else if (window.mName == kStoryText)
            text = &window;
        else if (window.mType == "YoltButton")
            buttonsTop = std::min(buttonsTop, window.mTop);
    }
    const TStoryStage stage = StageOf(*windows);
    std::vector<TPlacedPicture> pictures;
    for (size_t i = 0; i < pages.size(); ++i) {
        const LevelDayCheck::TStoryPage& page = pages[i];
        const std::string where = story + ", page " + std::to_string(i + 1);
        // Pictures are placed before the page's texts so CheckClear can test those texts against
        // them.
        ShowPictures(page, stage, pictures);
        TShownText shown;
        TTextBox box;
        // The title's problem text names no page, so the same misfit on every page collapses in
        // Check.
        if (title != nullptr && !page.mTitle.empty() && BoxOf(*title, box) &&
            LabelText(page.mTitle, shown)) {
            Check(story + ", the title in " + kStoryWindow, shown, box);
            // The page puts its title where the script does (200, 75 in the story window).
            const int inset = SpriteInset(title->mType);
            CheckClear(where + ", the title", shown, box, title->mLeft + inset, title->mTop + inset,
                       pictures);
        }
        if (!page.mWidgets.empty())
            CheckStoryWidgets(where, page.mWidgets, stage, buttonsTop, pictures);
        if (text == nullptr || page.mContent.empty() || !LabelText(page.mContent, shown))
            continue;
        const int inset = SpriteInset(text->mType);
        // The text starts at the page's own content offset inside the story window, so its box
        // height is worked out again for each page.
        GrowingBox(*text, stage.mStoryY + page.mContentY, buttonsTop, box);
        Check(story + ", the text in " + kStoryWindow, shown, box);
        CheckClear(where + ", the text", shown, box, stage.mStoryX + page.mContentX + inset,
                   stage.mStoryY + page.mContentY + inset, pictures);
    }
}

void TextFitCheck::GrowingBox(const TLaidWindow& text, int top, int buttonsTop, TTextBox& box)
{
    box.mFont = text.mFont;
    box.mSize = text.mFontSize > 0 ? text.mFontSize : kTextSize;
    box.mFlags = text.mFlags;
    box.mPadding = text.mPadding;
    const int inset = SpriteInset(text.mType);
    box.mWidth = std::max(text.mWidth - 2 * inset, 0);
    // For example, a top of 400, buttons at 620 and an inset of 0 give a height of 220. With no
    // buttons, the screen height bounds it. A top below that bound gives a negative height, and
    // then every line lies outside the box.
    box.mHeight = std::min(buttonsTop, WindowScriptLayout::kScreenHeight) - top - 2 * inset;
}

void TextFitCheck::CheckStoryWidgets(const std::string& where, const std::string& widgets,
                                     const TStoryStage& stage, int buttonsTop,
                                     const std::vector<TPlacedPicture>& pictures)
{
    // The page runs its widgets in the story window's "Dummy", which fills the story
    // window from its top left corner.
    WindowScriptLayout layout(mFolder);
    std::string error;
    // The widgets are laid out alone, so their positions are relative to the story window and get
    // stage.mStoryX and stage.mStoryY added.
    if (!layout.RunText(widgets, where + ", its widgets", error)) {
        mProblems.push_back("text fit: " + where + ": its widgets cannot be laid out: " + error);
        return;
    }
    for (const TLaidWindow& window : layout.Windows()) {
        if (!IsTextType(window.mType) || window.mLabel.empty())
            continue;
        const std::string what = where + ", window " + window.mName;
        TShownText shown;
        // Unlike window-script labels, which are skipped silently, a widget label missing from
        // strings.xml is reported here.
        if (!LabelText(window.mLabel, shown)) {
            mProblems.push_back("text fit: " + what + ": strings.xml has no " + window.mLabel);
            continue;
        }
        const int left = stage.mStoryX + window.mLeft;
        const int top = stage.mStoryY + window.mTop;
        TTextBox box;
        // A text of no height grows down to the buttons, as the page's own text does.
        if (!BoxOf(window, box)) {
            // A widget with a width but no height grows down to the buttons.
            if (window.mWidth <= 0)
                continue; // one line as wide as its text: nothing to wrap or overflow
            GrowingBox(window, top, buttonsTop, box);
        }
        const int inset = SpriteInset(window.mType);
        Check(what, shown, box);
        CheckClear(what, shown, box, left + inset, top + inset, pictures);
    }
}

TextFitCheck::TStoryStage TextFitCheck::StageOf(const std::vector<TLaidWindow>& windows)
{
    TStoryStage stage;
    for (const TLaidWindow& window : windows) {
        // A slot stays false when the story window has no window of that name, so ShowPictures
        // leaves that picture out.
        if (window.mName == kStoryCountry) {
            stage.mCountry = true;
            stage.mCountryX = window.mLeft;
            stage.mCountryY = window.mTop;
        } else if (window.mName == kStoryLeft) {
            stage.mLeft = true;
        } else if (window.mName == kStoryRight) {
            stage.mRight = true;
        } else if (window.mType == "WndStoryActivity") {
            // A number the window lacks reads as 0, which puts that character's point at the story
            // window's corner.
            const auto number = [&window](const char* key) {
                const auto found = window.mNumbers.find(key);
                return found != window.mNumbers.end() ? found->second : 0;
            };
            stage.mStoryX = window.mLeft;
            stage.mStoryY = window.mTop;
            stage.mLeftX = window.mLeft + number("LeftCharX");
            stage.mLeftY = window.mTop + number("LeftCharY");
            stage.mRightX = window.mLeft + number("RightCharX");
            stage.mRightY = window.mTop + number("RightCharY");
        }
    }
    return stage;
}

void TextFitCheck::ShowPictures(const LevelDayCheck::TStoryPage& page, const TStoryStage& stage,
                                std::vector<TPlacedPicture>& shown) const
{
    shown.resize(3);
    const WindowScriptLayout sizes(mFolder);
    // The country's picture from its top left corner, the characters around their points.
    const struct
    {
        const std::string& picture;
        bool made;
        bool centred;
        int x;
        int y;
    } slots[] = {{page.mCountry, stage.mCountry, false, stage.mCountryX, stage.mCountryY},
                 {page.mLeftChar, stage.mLeft, true, stage.mLeftX, stage.mLeftY},
                 {page.mRightChar, stage.mRight, true, stage.mRightX, stage.mRightY}};
    for (size_t i = 0; i < shown.size(); ++i) {
        int width = 0;
        int height = 0;
        if (slots[i].picture.empty() || !slots[i].made ||
            !sizes.PictureSize(slots[i].picture, width, height))
            continue; // a missing picture is reported as missing
        TPlacedPicture& placed = shown[i];
        placed.mPicture = slots[i].picture;
        // For example, a 100 x 60 character centred on (500, 300) covers 450, 270 to 550, 330.
        const int left = slots[i].centred ? slots[i].x - width / 2 : slots[i].x;
        const int top = slots[i].centred ? slots[i].y - height / 2 : slots[i].y;
        placed.mPlace = TRect(left, top, left + width, top + height);
    }
}

void TextFitCheck::CheckClear(const std::string& where, const TShownText& shown,
                              const TTextBox& box, int x, int y,
                              const std::vector<TPlacedPicture>& pictures)
{
    // Lays the text out again in the same box to get its line boxes, which x and y move from box
    // coordinates to screen coordinates.
    const TTextFit fit = mFit.Measure(shown.mText, box);
    for (const TPlacedPicture& picture : pictures) {
        if (picture.mPicture.empty())
            continue;
        const TRect& place = picture.mPlace;
        std::string lines;
        for (const TTextLineBox& line : fit.mLineBoxes) {
            const TRect lineRect(x + line.mLeft, y + line.mTop, x + line.mRight, y + line.mBottom);
            // Only lines whose boxes meet the picture are quoted; lines without characters have no
            // box and never count.
            if (lineRect.IsApartFrom(place))
                continue;
            lines += (lines.empty() ? "" : ", ") + Quoted(line.mText);
        }
        if (lines.empty())
            continue;
        const std::string problem = "text under a picture: " + where + ": " + shown.mWhat + ": " +
                                    lines + " under " + picture.mPicture + " (" +
                                    std::to_string(place.left) + ", " + std::to_string(place.top) +
                                    " to " + std::to_string(place.right) + ", " +
                                    std::to_string(place.bottom) + ")";
        // The same lines under the same picture, coming from another page or story, are reported
        // once.
        if (mReported.insert(problem).second)
            mProblems.push_back(problem);
    }
}

bool TextFitCheck::LabelText(const std::string& label, TShownText& shown) const
{
    // Every caller rules out an empty label first, so label[0] is in range.
    if (label[0] == '#') {
        shown.mText = Resolve(label.substr(1));
        const std::vector<std::string> keys = WindowScriptLayout::MarkedKeys(label);
        // A label that is exactly one marked key is named by that key; mixed text or several keys
        // is named by its quoted resolved text.
        shown.mWhat = keys.size() == 1 && label == "#" + WindowScriptLayout::MarkKey(keys[0])
                          ? keys[0]
                          : Quoted(shown.mText);
        return true;
    }
    if (IsNumber(label)) {
        shown = {Quoted(label), label};
        return true;
    }
    const auto found = mStrings.find(label);
    if (found == mStrings.end())
        return false;
    // A plain label is a key of strings.xml; a key without an entry gives false.
    shown = {label, found->second};
    return true;
}

std::vector<TextFitCheck::TShownText> TextFitCheck::Expand(const std::string& textTemplate) const
{
    // Only the first {...} pair is a pattern. For example, "Score: {score_*}" gives one text per
    // key matching score_*, each named by its key. A template without a closing brace is checked
    // as written.
    const size_t open = textTemplate.find('{');
    const size_t close = open == std::string::npos ? open : textTemplate.find('}', open);
    if (close == std::string::npos)
        return {{Quoted(textTemplate), textTemplate}};
    const std::string pattern = textTemplate.substr(open + 1, close - open - 1);
    std::vector<TShownText> texts;
    for (const auto& [key, text] : mStrings) {
        if (Matches(pattern.c_str(), key.c_str()))
            texts.push_back(
                {key, textTemplate.substr(0, open) + text + textTemplate.substr(close + 1)});
    }
    return texts;
}

std::string TextFitCheck::Resolve(const std::string& text) const
{
    return WindowScriptLayout::ReplaceKeys(text, [this](const std::string& key) {
        const auto found = mStrings.find(key);
        // An unknown key is measured as the key itself.
        return found != mStrings.end() ? found->second : key;
    });
}

void TextFitCheck::Check(const std::string& where, const TShownText& shown, const TTextBox& box)
{
    const TTextFit fit = mFit.Measure(shown.mText, box);
    if (fit.mFits)
        return;
    std::string problem = "text does not fit: " + where + " (" + std::to_string(box.mWidth) +
                          " x " + std::to_string(box.mHeight) + ", " +
                          (box.mFont.empty() ? std::string("the built-in font") : box.mFont) + " " +
                          std::to_string(box.mSize) + "): " + shown.mWhat + ": ";
    // A cut word is named when there is one; otherwise the span of the lines shows how far they
    // reach past the box, for example "3 lines from -12 to 88".
    if (!fit.mCutWord.empty())
        problem += "the word " + Quoted(fit.mCutWord) + " is wider than the box";
    else
        problem += std::to_string(fit.mLines) + (fit.mLines == 1 ? " line" : " lines") + " from " +
                   std::to_string(fit.mTop) + " to " + std::to_string(fit.mBottom);
    // A story's title on each of its pages is one problem.
    if (mReported.insert(problem).second)
        mProblems.push_back(problem);
}
