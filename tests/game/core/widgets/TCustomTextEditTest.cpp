// The game's name entry on the tests' in-process engine, built from window script text
// ("TextEdit", the game's class) and typed into through its character handler: the
// initial text, the window it enables, the typing sounds and the length limit.

#include "game/core/widgets/TCustomTextEdit.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/platform/TKeyCode.h"
#include "tests/game/core/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using YOLT::Core::TCustomTextEdit;

// Every built dialog starts with a window named 'ok' so that enablewindow has a target; its shown
// flag is what IsOkShown reads.
const std::string kOk = "Window { name = 'ok', x = 0, y = 0, w = 10, h = 10 }, ";

class TCustomTextEditTest : public YOLT::Core::Testing::WidgetTest
{
protected:
    // The keys are pasted verbatim inside the TextEdit table, so an empty string gives a plain
    // entry; the name is also what Build is given to find the widget.
    TCustomTextEdit* MakeEntry(const std::string& keys, const char* name = "entry")
    {
        return Build<TCustomTextEdit>(kOk + "TextEdit { name = '" + name +
                                          "', x = 20, y = 20, w = 200, h = 30, " + keys + " }",
                                      name);
    }

    bool IsOkShown() { return (Find<TWindow>("ok")->GetFlags() & TWindow::kShown) != 0; }

    static void Type(TCustomTextEdit& entry, const std::string& text)
    {
        // Each byte goes through OnChar as unsigned, so characters above 127 do not reach it as
        // negative numbers.
        for (char c : text)
            entry.OnChar(static_cast<unsigned char>(c));
    }
};

TEST_F(TCustomTextEditTest, TheScriptsTextEditIsTheGamesEntry)
{
    TCustomTextEdit* entry = MakeEntry("");
    ASSERT_NE(entry, nullptr) << mEngine.Log();
    EXPECT_STREQ(entry->GetClassName(), "TCustomTextEdit");
    // KindCast succeeds, so the game's entry is still an engine TTextEdit.
    EXPECT_NE(KindCast<TTextEdit>(entry), nullptr);
}

TEST_F(TCustomTextEditTest, TheInitialTextGoesAtTheFirstEditOrClick)
{
    TCustomTextEdit* typed = MakeEntry("label = 'Your name', clearinitial = true");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetText(), TString("Your name"));
    Type(*typed, "J");
    EXPECT_EQ(typed->GetText(), TString("J"));
    Type(*typed, "o");
    EXPECT_EQ(typed->GetText(), TString("Jo")) << "only once";
    // The dialog's children are cleared before the next MakeEntry builds windows with the same
    // names 'ok' and 'entry'.
    typed->GetParent()->DeleteChildren();

    TCustomTextEdit* clicked = MakeEntry("label = 'Your name', clearinitial = true");
    // A click also drops the pending initial text, leaving the entry empty.
    EXPECT_TRUE(clicked->OnMouseUp(TPoint{5, 5}));
    EXPECT_EQ(clicked->GetText(), TString(""));
    EXPECT_FALSE(clicked->IsInitialTextPending());
    clicked->GetParent()->DeleteChildren();

    // Without clearinitial the label stays, and typing appends to it.
    TCustomTextEdit* kept = MakeEntry("label = 'Your name'");
    Type(*kept, "!");
    EXPECT_EQ(kept->GetText(), TString("Your name!"));
}

TEST_F(TCustomTextEditTest, TheEnableWindowFollowsInsertionsAndBackspaces)
{
    // The ok window is shown while the text is non-empty. Trace: A gives shown, a backspace
    // empties the entry and hides ok, ABC gives shown again, and a backspace leaves AB, still
    // shown.
    TCustomTextEdit* entry = MakeEntry("enablewindow = 'ok', length = 3");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(IsOkShown()) << "untouched until an edit";
    Type(*entry, "A");
    EXPECT_TRUE(IsOkShown());
    entry->OnChar(TKeyCode::kBackspace);
    EXPECT_FALSE(IsOkShown());
    entry->OnChar(TKeyCode::kBackspace);
    EXPECT_FALSE(IsOkShown()) << "nothing to delete";
    Type(*entry, "ABC");
    EXPECT_TRUE(IsOkShown());
    entry->OnChar(TKeyCode::kBackspace);
    EXPECT_TRUE(IsOkShown()) << "two characters left";
}

TEST_F(TCustomTextEditTest, ACharacterRefusedAtTheLimitPlaysNoSoundAndChangesNothing)
{
    TCustomTextEdit* entry = MakeEntry("enablewindow = 'ok', length = 2");
    ASSERT_NE(entry, nullptr);
    Type(*entry, "AB");
    const int last = entry->GetLastSoundNumber();
    ASSERT_GE(last, 1);
    // Every typing sound is stopped first, so that any playback counted afterwards can only come
    // from the refused C.
    for (int n = 1; n <= TCustomTextEdit::kTypingSoundCount; ++n)
        ASSERT_NE(entry->GetTypingSound(n), nullptr) << n;
    for (int n = 1; n <= TCustomTextEdit::kTypingSoundCount; ++n)
        entry->GetTypingSound(n)->StopAll();
    Type(*entry, "C");
    EXPECT_EQ(entry->GetText(), TString("AB"));
    for (int n = 1; n <= TCustomTextEdit::kTypingSoundCount; ++n)
        EXPECT_EQ(Playing(entry->GetTypingSound(n)), 0) << n;
    EXPECT_TRUE(IsOkShown());
    // The backspace frees one place, so C is accepted and its sound plays.
    entry->OnChar(TKeyCode::kBackspace);
    Type(*entry, "C");
    EXPECT_EQ(Playing(entry->GetTypingSound(entry->GetLastSoundNumber())), 1);
}

TEST_F(TCustomTextEditTest, EveryEntryPlaysTheSameSequenceOfSounds)
{
    // The sequence a generator with the default seed gives.
    TMersenneTwister generator;
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back(static_cast<int>(generator.NextReal() * 4) + 1);
    // Both entries must match a fresh generator's sequence, so each entry's sounds start from the
    // same seed and do not continue a shared sequence.
    for (const char* name : {"first", "second"}) {
        TCustomTextEdit* entry = MakeEntry("length = 20", name);
        ASSERT_NE(entry, nullptr);
        std::vector<int> played;
        for (int i = 0; i < 8; ++i) {
            Type(*entry, "x");
            played.push_back(entry->GetLastSoundNumber());
        }
        EXPECT_EQ(played, expected) << name;
    }
}

TEST_F(TCustomTextEditTest, APasteIntoAnEmptyEntryEnablesTheWindowAtTheNextUpdate)
{
    TCustomTextEdit* entry = MakeEntry("enablewindow = 'ok'");
    ASSERT_NE(entry, nullptr);
    Type(*entry, "A");
    entry->OnChar(TKeyCode::kBackspace);
    ASSERT_FALSE(IsOkShown());
    ASSERT_TRUE(mEngine.Platform().StringToClipboard("Mia"));
    // Control+V pastes the clipboard text, but unlike a typed character it leaves the ok window's
    // visibility unchanged until Update.
    ASSERT_TRUE(entry->OnKeyDown('V', TEvent::kControl));
    ASSERT_EQ(entry->GetText(), TString("Mia"));
    EXPECT_FALSE(IsOkShown()) << "not until the entry's update";
    entry->Update();
    EXPECT_TRUE(IsOkShown());
}

} // namespace
