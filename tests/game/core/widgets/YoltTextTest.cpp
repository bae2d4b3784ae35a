// The game's text window on the tests' in-process engine, built from window script text
// and updated by the test: the typewriter's pace and delay, tags, whole characters,
// line breaks before long words, the typing sound, fitting and SetText.

#include "game/core/widgets/YoltText.h"

#include "game/core/graphics/TextSprite.h"
#include "tests/game/core/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using YOLT::Core::YoltText;

// The same path goes into the window script as typewriteSound and is fetched with Sound, so the
// sound test watches the same sound the window is given.
constexpr const char* kSoundName = "audio/sfx/sfx_typing_03.ogg";

class YoltTextTest : public YOLT::Core::Testing::WidgetTest
{
protected:
    // A text window of keys (beside a name); its updates are the test's.
    YoltText* MakeText(const std::string& keys)
    {
        // The keys are spliced in before the closing brace, so MakeText("w = 0") builds "YoltText
        // { name = 'text', w = 0 }" and returns the window named 'text', or null if the build
        // fails.
        YoltText* text = Build<YoltText>("YoltText { name = 'text', " + keys + " }", "text");
        if (text != nullptr)
            text->DetachAnim();
        return text;
    }

    // Reads the sprite, which holds only the typed part with its tags, while GetFullText holds the
    // whole text and GetShown counts the typed characters.
    static std::string Shown(const YoltText& text) { return text.GetSprite()->GetText().CStr(); }
};

TEST_F(YoltTextTest, TheTypewriterTypesEveryNthUpdateAfterItsDelay)
{
    struct TCase
    {
        std::string keys;
        std::vector<unsigned> shown; // after updates 1, 2, ...
    };
    // With typewriteEvery = 3 a letter comes on updates 3, 6 and 9. With typewriteDelay = 10 the
    // first nine updates type nothing and the tenth types one letter. With no keys, each update
    // types one letter, as typewriteEvery = 1 does.
    const TCase cases[] = {
        {"typewriteEvery = 3", {0, 0, 1, 1, 1, 2, 2, 2, 3}},
        {"typewriteEvery = 1, typewriteDelay = 10", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}},
        {"typewriteEvery = 1", {1, 2, 3, 4}},
        {"", {1, 2, 3}},
    };
    for (const TCase& test : cases) {
        // Reset before every case, so each case's counts start from update one whatever the case
        // before left behind.
        YoltText::ResetSharedCounter();
        // The typed text has no leading '#', as the check against "abcdefghijkl" at the end shows.
        YoltText* text = MakeText("label = '#abcdefghijkl', typewriter = true, " + test.keys);
        ASSERT_NE(text, nullptr) << mEngine.Log();
        // Nothing is typed before the first Update.
        EXPECT_EQ(Shown(*text), "") << test.keys;
        for (size_t update = 0; update < test.shown.size(); ++update) {
            text->Update();
            EXPECT_EQ(text->GetShown(), test.shown[update])
                << test.keys << ", update " << update + 1;
        }
        // After the last update, the sprite holds exactly the first shown.back() letters, for
        // example "abc" for 3.
        EXPECT_EQ(Shown(*text), std::string("abcdefghijkl").substr(0, test.shown.back()));
        // Deletes this case's window, so the next case builds a new one into an empty parent.
        text->GetParent()->DeleteChildren();
    }
}

TEST_F(YoltTextTest, TagsAndSeveralByteCharactersAppearWholeAndOnlyLettersSound)
{
    struct TCase
    {
        std::string label;
        std::vector<std::string> steps; // what is shown after each update
        std::vector<bool> sounds;
    };
    // An opening tag comes in with the letter after it, so "<b>c" appears in one update. A closing
    // tag at the end is typed in an update of its own and plays no sound. The script's "\\n"
    // appears as a line break, and neither the space nor the break sounds. Each update adds one
    // whole several-byte character, never part of one.
    const TCase cases[] = {
        {"a<b>c</b>d", {"a", "a<b>c", "a<b>c</b>d"}, {true, true, true}},
        {"a<b>c</b>", {"a", "a<b>c", "a<b>c</b>"}, {true, true, false}},
        {"a b\\nc", {"a", "a ", "a b", "a b\n", "a b\nc"}, {true, false, true, false, true}},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
         "b",
         {"a", "a\xC3\xA9", "a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
          "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
          "b"},
         {true, true, true, true, true}},
    };
    const auto sound = Sound(kSoundName, -1);
    ASSERT_NE(sound, nullptr);
    for (const TCase& test : cases) {
        YoltText::ResetSharedCounter();
        YoltText* text = MakeText("label = '#" + test.label + "', typewriter = true, " +
                                  "typewriteSound = '" + kSoundName + "'");
        ASSERT_NE(text, nullptr) << mEngine.Log();
        for (size_t step = 0; step < test.steps.size(); ++step) {
            // Stopping every instance before each update means Playing counts only what this
            // update started.
            sound->StopAll();
            text->Update();
            EXPECT_EQ(Shown(*text), test.steps[step]) << test.label << ", update " << step + 1;
            EXPECT_EQ(Playing(sound), test.sounds[step] ? 1 : 0)
                << test.label << ", update " << step + 1;
        }
        sound->StopAll();
        text->Update();
        // One more update after the last character makes GetShown pass the full text's length,
        // which marks the text complete, and that update plays no sound.
        EXPECT_GT(text->GetShown(), text->GetFullText().Length()) << "complete";
        EXPECT_EQ(Playing(sound), 0) << "nothing once complete";
        text->GetParent()->DeleteChildren();
    }
}

TEST_F(YoltTextTest, AWordThatWouldWrapMovesToTheNextLineBeforeItIsTyped)
{
    // "aaa bbb " fits the box's line, "aaa bbb ccccccccc" does not.
    struct TCase
    {
        std::string label;
        std::string full; // with the breaks typing inserted
    };
    const TCase cases[] = {
        {"aaa bbb ccccccccc dd", "aaa bbb <br>ccccccccc dd"},
        {"aaa bbb ccccccccc", "aaa bbb ccccccccc"},
        {"aaa bbb", "aaa bbb"},
    };
    for (const TCase& test : cases) {
        YoltText::ResetSharedCounter();
        // The line is 120 wide, at font size 15.
        YoltText* text = MakeText("label = '#" + test.label +
                                  "', typewriter = true, w = 120, h = 0, font = { '', 15 }");
        ASSERT_NE(text, nullptr);
        // Only the first case moves a word: "<br>" goes in before "ccccccccc" because more text
        // follows it. The second case ends with that word, so no break is inserted, and the sprite
        // still wraps it onto a second line, as the line count check expects.
        const bool moves = test.full != test.label;
        // Forty updates are more than any label here needs, the inserted break included.
        for (int update = 0; update < 40; ++update) {
            text->Update();
            const std::string now = Shown(*text);
            // From the first 'c' typed onward the break must already be there, so the long word
            // never starts on the first line and then jumps down.
            if (moves && now.find('c') != std::string::npos) {
                EXPECT_NE(now.find("<br>"), std::string::npos)
                    << "broken before its first letter: " << now;
            }
        }
        EXPECT_EQ(text->GetFullText(), TString(test.full.c_str())) << test.label;
        EXPECT_EQ(Shown(*text), test.full);
        EXPECT_EQ(text->GetSprite()->GetLineCount(), test.full == "aaa bbb" ? 1 : 2) << test.label;
        text->GetParent()->DeleteChildren();
    }
}

TEST_F(YoltTextTest, AWidthOfZeroKeepsTheTextOnOneLineAsWideAsItIs)
{
    // No typewriter key, so the whole label shows at once.
    YoltText* text = MakeText("label = '#a long line that would wrap in any small box', w = 0");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetSprite()->GetLineCount(), 1);
    EXPECT_GT(text->GetSprite()->GetWidth(), 200);
    EXPECT_EQ(text->GetWidth(), text->GetSprite()->GetWidth()) << "the window fits the text";
    text->GetParent()->DeleteChildren();

    // The sprite wraps at w = 120, while windowWidth and windowHeight set the window's own size of
    // 300 by 50 apart from the text.
    YoltText* boxed = MakeText("label = '#a long line that would wrap in any small box', "
                               "w = 120, h = 0, windowWidth = 300, windowHeight = 50");
    ASSERT_NE(boxed, nullptr);
    EXPECT_GT(boxed->GetSprite()->GetLineCount(), 1);
    EXPECT_EQ(boxed->GetSprite()->GetWidth(), 120);
    EXPECT_EQ(boxed->GetWidth(), 300);
    EXPECT_EQ(boxed->GetHeight(), 50);
}

TEST_F(YoltTextTest, SetTextStartsTypingAgainAndFitToTextSizesForTheWholeText)
{
    YoltText* text = MakeText("label = '#first', typewriter = true, w = 0, h = 0");
    ASSERT_NE(text, nullptr);
    text->Update();
    text->Update();
    ASSERT_EQ(Shown(*text), "fi");
    // SetText sets the typed count back to zero and empties the sprite.
    text->SetText("second text");
    EXPECT_EQ(text->GetShown(), 0u);
    EXPECT_EQ(Shown(*text), "");
    text->Update();
    EXPECT_EQ(Shown(*text), "s");
    text->FitToText();
    EXPECT_EQ(Shown(*text), "s") << "the typed part stays";
    // Measured while only "s" of "second text" is typed. The width fitted for the text "s" alone
    // comes out smaller, so FitToText sizes for the full text, not the typed part.
    const int width = text->GetWidth();
    text->SetText("s");
    text->FitToText();
    EXPECT_GT(width, text->GetWidth()) << "sized for the whole text";

    // Without a typewriter, the label and any text set later show at once.
    YoltText* plain = MakeText("label = '#at once'");
    EXPECT_EQ(Shown(*plain), "at once");
    plain->SetText("now");
    EXPECT_EQ(Shown(*plain), "now");
}

} // namespace
