/*
 * Drives text-edit fields with typed characters and key presses. It checks the text, the caret,
 * each handler's answer, the kEditChanged messages reaching a recording script, and the kinds the
 * edit hook is asked about. TRecordingEdit overrides the hook to log every kind and to refuse or
 * allow one, handing the rest to the base hook. Fields are styled from TOptions and made inside a
 * full-screen probe dialog, where they share one edit list that Tab walks. TakeEditMessages
 * advances the host timer and idles before counting deliveries, and the manual time source drives
 * the password caret's blink.
 */
#include "engine/ui/widgets/TTextEdit.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/platform/TKeyCode.h"
#include "engine/platform/TTimeSource.h"
#include "tests/support/UiTestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using TEditEvent = TTextEdit::TEditEvent;

// An edit field whose hook records every question ("0 5 ...") and may refuse or allow one
// kind.
class TRecordingEdit : public TTextEdit
{
public:
    // Each call appends the kind's number, space-separated, before deciding. refused is checked
    // before allowed, and any other kind goes to the base hook.
    bool OnEditEvent(TEditEvent kind, int character) override
    {
        kinds += (kinds.empty() ? "" : " ") + std::to_string(static_cast<int>(kind));
        if (refused == kind)
            return false;
        if (allowed == kind)
            return true;
        return TTextEdit::OnEditEvent(kind, character);
    }

    std::string kinds;
    // Empty optionals leave every kind to the base hook.
    std::optional<TEditEvent> refused;
    std::optional<TEditEvent> allowed;
};

// One input: a character (OnChar) or a key going down (OnKeyDown) with event flags.
struct TInput
{
    bool isKey;
    int code;
    int flags = 0;
};

TInput Char(int c)
{
    return {false, c};
}
TInput Key(int key, int flags = 0)
{
    return {true, key, flags};
}
std::vector<TInput> Typed(const std::string& text)
{
    std::vector<TInput> inputs;
    for (const char c : text)
        inputs.push_back(Char(static_cast<unsigned char>(c)));
    return inputs;
}

const TInput kLeft = Key(TKeyCode::kLeft);
const TInput kRight = Key(TKeyCode::kRight);
const TInput kDelete = Key(TKeyCode::kDelete);
// Ctrl+V is a key with the control flag; Backspace below arrives as character 8, not as a key.
const TInput kCtrlV = Key('V', TEvent::kControl);
const TInput kInsert = Key(TKeyCode::kInsert);
const TInput kBackspace = Char(8);

// How a field is styled: its initial text, "length", "ignore" and "password".
struct TOptions
{
    const char* text = "";
    int length = 10;
    const char* ignore = "";
    bool password = false;
};

class TTextEditTest : public TUiTest
{
protected:
    TTextEditTest()
    {
        mScript = AttachRecordingScript();
        // Fields made with the short MakeEdit go into this full-screen probe dialog, and the
        // fields there share one edit list.
        mDialog = Manager().PushModal(std::make_unique<TProbeModal>("dialog", kWidth, kHeight));
    }

    // A field inside parent (it joins before its Init), or, without a parent, handed to
    // the caller in loose.
    TRecordingEdit* MakeEdit(const char* name, const TOptions& options, TWindow* parent,
                             std::unique_ptr<TRecordingEdit>* loose = nullptr)
    {
        auto owned = std::make_unique<TRecordingEdit>();
        // The raw pointer stays usable because the parent or loose takes ownership before it is
        // returned.
        TRecordingEdit* edit = owned.get();
        if (parent != nullptr)
            parent->Adopt(std::move(owned));
        else
            *loose = std::move(owned);
        // The label string is the field's initial text; length is its limit, 10 unless the options
        // say otherwise.
        TMapStyle style{{"w", 300}, {"h", 20}, {"length", options.length}};
        if (options.password)
            style.numbers["password"] = 1;
        style.strings["name"] = name;
        style.strings["label"] = options.text;
        style.strings["ignore"] = options.ignore;
        edit->Init(style);
        return edit;
    }
    TRecordingEdit* MakeEdit(const char* name, const TOptions& options = {})
    {
        return MakeEdit(name, options, mDialog);
    }

    // Feeds inputs to edit; the answer to the last one.
    static bool Feed(TTextEdit& edit, const std::vector<TInput>& inputs)
    {
        bool handled = false;
        for (const TInput& input : inputs)
            handled =
                input.isKey ? edit.OnKeyDown(input.code, input.flags) : edit.OnChar(input.code);
        return handled;
    }
    // The kEditChanged messages that reached the script since the last call.
    int TakeEditMessages()
    {
        // Advancing the host timer and idling lets queued messages reach the script. Type 7 marks
        // kEditChanged and is counted by the "7 " prefix.
        Host().timer += 20;
        Idle();
        int count = 0;
        for (const std::string& message : mScript->delivered)
            count += message.rfind("7 ", 0) == 0;
        mScript->delivered.clear();
        return count;
    }

    // The manual clock starts at 1000 and moves only when a test advances it, which drives the
    // password caret's blink.
    TManualTimeSource mTime{1000};
    TRecordingScript* mScript = nullptr;
    TProbeModal* mDialog = nullptr;
};

TEST_F(TTextEditTest, KeySequencesEditTheTextAndReportEachTypedCharacter)
{
    struct TCase
    {
        const char* what;
        TOptions options;
        std::string clipboard;
        std::vector<TInput> inputs;
        const char* text;
        int caret;
        bool handled;
        int messages;
        const char* kinds;
    };
    // The hook hears 0 for a typed character, 1 for Backspace, Delete and arrows, 2 for Enter and
    // 4 for a paste. A 5 follows an edit that cannot happen, such as a fourth character into a
    // length of 3, and the field then answers false. Control characters and keys such as F1 are
    // not handled and never reach the hook.
    const TCase cases[] = {
        {"typing", {}, "", Typed("ab"), "ab", 2, true, 2, "0 0"},
        {"a full field refuses", {.length = 3}, "", Typed("abcd"), "abc", 3, false, 3, "0 0 0 0 5"},
        {"Backspace at the start", {}, "", {kBackspace}, "", 0, false, 0, "5"},
        {"Backspace", {.text = "abc"}, "", {kLeft, kBackspace}, "ac", 1, true, 1, "1 1"},
        {"Delete at the end", {.text = "abc"}, "", {kDelete}, "abc", 3, true, 0, "5"},
        {"Delete", {.text = "abc"}, "", {kLeft, kLeft, kDelete}, "ac", 1, true, 0, "1 1"},
        {"Left at the start", {.text = "ab"}, "", {kLeft, kLeft, kLeft}, "ab", 0, true, 0, "1 1 5"},
        {"Right at the end",
         {.text = "ab"},
         "",
         {kLeft, kRight, kRight},
         "ab",
         2,
         true,
         0,
         "1 1 5"},
        {"inserting at the caret",
         {.text = "ac"},
         "",
         {kLeft, Char('b')},
         "abc",
         2,
         true,
         1,
         "1 0"},
        {"an ignored character", {.ignore = "x"}, "", Typed("x"), "", 0, true, 1, ""},
        {"Enter goes on to the dialog", {}, "", {Char(13)}, "", 0, false, 0, "2"},
        {"control characters", {}, "", {Char(1), Char(27)}, "", 0, false, 0, ""},
        {"the limit counts bytes",
         {.length = 2, .password = true},
         "",
         {Char(0xE9), Char(0xE9), Char('a')},
         "\xE9\xE9",
         2,
         false,
         2,
         "0 0 0 5"},
        // A text set whole keeps its bytes, and the caret and the edits count them.
        {"inserting after a byte beyond ASCII",
         {.text = "\xC3\xA9z"},
         "",
         {kLeft, Char('b')},
         "\xC3\xA9"
         "bz",
         3,
         true,
         1,
         "1 0"},
        {"Backspace takes one byte",
         {.text = "a\xC3\xA9"},
         "",
         {kBackspace},
         "a\xC3",
         2,
         true,
         1,
         "1"},
        {"Delete takes one byte",
         {.text = "\xC3\xA9z"},
         "",
         {kLeft, kLeft, kDelete},
         "\xC3z",
         1,
         true,
         0,
         "1 1"},
        {"paste drops control bytes", {}, "a\tb", {kCtrlV}, "ab", 2, true, 0, "4"},
        {"paste keeps the limit", {.length = 5}, "abcdefgh", {kInsert}, "abcde", 5, true, 0, "4"},
        {"paste cuts to the limit before it drops bytes",
         {.length = 3},
         "a\tbcd",
         {kCtrlV},
         "ab",
         2,
         true,
         0,
         "4"},
        {"paste drops bytes beyond ASCII and ignored characters",
         {.text = "old", .ignore = "-"},
         "1-2\xE9x",
         {kCtrlV},
         "12x",
         3,
         true,
         0,
         "4"},
        {"paste drops UTF-8 letters, in a password field too",
         {.password = true},
         "Zo\xC3\xAB\x7F!",
         {kCtrlV},
         "Zo\x7F!",
         4,
         true,
         0,
         "4"},
        {"paste of nothing", {.text = "old"}, "", {kCtrlV}, "old", 3, false, 0, "4"},
        {"V without Ctrl", {}, "xy", {Key('V')}, "", 0, false, 0, ""},
        {"keys from 91 up", {}, "", {Key(TKeyCode::kF1)}, "", 0, false, 0, ""},
    };
    // A paste replaces the whole text. The clipboard is first cut to the length, then control
    // bytes, bytes from 128 up and ignored characters are dropped, so "a\tbcd" at length 3 becomes
    // "a\tb" and then "ab". 0x7F stays, and an empty clipboard leaves the old text and answers
    // false.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The clipboard lives on the host and is set fresh for each case.
        Host().clipboard = c.clipboard;
        TRecordingEdit* edit = MakeEdit("e", c.options);
        EXPECT_EQ(Feed(*edit, c.inputs), c.handled);
        EXPECT_EQ(std::string(edit->GetText().CStr()), c.text);
        EXPECT_EQ(edit->GetCaret(), c.caret);
        // Typed characters and Backspace send one change message each, while Delete, arrows and
        // pastes send none. An ignored character is handled and messaged without asking the hook.
        EXPECT_EQ(TakeEditMessages(), c.messages);
        EXPECT_EQ(edit->kinds, c.kinds);
    }
}

// Which typed characters each kind of field takes: 32 to 127 in every field, 128 to 255
// in a password field only (the low byte of the character counts); the rest, control
// characters among them, are not handled and the hook never hears of them.
TEST_F(TTextEditTest, EachKindOfFieldTakesItsRangeOfCharacters)
{
    struct TCase
    {
        int character;
        bool plain;    // taken by a plain field
        bool password; // taken by a password field
    };
    // 0x141 and 0x1E9 show that only the low byte counts: 0x41 is "A", taken everywhere, while
    // 0xE9 is taken only by a password field.
    const TCase cases[] = {
        {0, false, false},    {1, false, false},   {27, false, false},  {31, false, false},
        {32, true, true},     {'A', true, true},   {'~', true, true},   {127, true, true},
        {128, false, true},   {0x9F, false, true}, {0xE9, false, true}, {255, false, true},
        {0x141, true, true},  // low byte 0x41, "A"
        {0x1E9, false, true}, // low byte 0xE9
    };
    for (const TCase& c : cases) {
        for (const bool password : {false, true}) {
            SCOPED_TRACE(std::to_string(c.character) + (password ? " password" : " plain"));
            TRecordingEdit* edit = MakeEdit("e", {.password = password});
            const bool taken = password ? c.password : c.plain;
            // TakesCharacter is asked with the low byte and OnChar with the full value; the two
            // must agree.
            EXPECT_EQ(edit->TakesCharacter(c.character & 0xFF), taken);
            EXPECT_EQ(edit->OnChar(c.character), taken);
            const std::string expected =
                taken ? std::string(1, static_cast<char>(c.character)) : "";
            EXPECT_EQ(std::string(edit->GetText().CStr()), expected);
            EXPECT_EQ(edit->kinds, taken ? "0" : "");
            EXPECT_EQ(TakeEditMessages(), taken ? 1 : 0);
        }
    }
}

// In the platform's UTF-8 mode a character comes as a code point: one beyond ASCII is no
// single byte, so no field takes it; one within ASCII goes on to OnChar.
TEST_F(TTextEditTest, WideCharactersBeyondAsciiAreNotTaken)
{
    for (const bool password : {false, true}) {
        SCOPED_TRACE(password ? "password" : "plain");
        TRecordingEdit* edit = MakeEdit("e", {.password = password});
        Manager().SetFocusWindow(edit);
        // Wide-character events go to the focused field. Of the four codes only 'a' arrives, so
        // the hook hears one insert.
        for (const int code : {0xE9, 0x20AC, 0x1F600, int{'a'}})
            Send(TEvent::kWideChar, 0, 0, code);
        EXPECT_EQ(std::string(edit->GetText().CStr()), "a");
        EXPECT_EQ(edit->kinds, "0");
    }
}

TEST_F(TTextEditTest, AHookThatRefusesAnEditBlocksIt)
{
    struct TCase
    {
        TEditEvent refused;
        std::vector<TInput> inputs;
        const char* text;
        bool handled;
    };
    // A refused kind leaves "xy" with the caret at its end, sends no message and makes the field
    // answer false; Left falls under DeleteOrMove too.
    const TCase cases[] = {
        {TEditEvent::Insert, Typed("a"), "xy", false},
        {TEditEvent::DeleteOrMove, {kBackspace}, "xy", false},
        {TEditEvent::DeleteOrMove, {kLeft}, "xy", false},
        {TEditEvent::Paste, {kCtrlV}, "xy", false},
    };
    Host().clipboard = "pasted";
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.refused));
        TRecordingEdit* edit = MakeEdit("e", {.text = "xy"});
        edit->refused = c.refused;
        EXPECT_EQ(Feed(*edit, c.inputs), c.handled);
        EXPECT_EQ(std::string(edit->GetText().CStr()), c.text);
        EXPECT_EQ(edit->GetCaret(), 2);
        EXPECT_EQ(TakeEditMessages(), 0);
    }
}

TEST_F(TTextEditTest, ThePasswordCaretBlinksWhileTheFieldHasTheFocus)
{
    TRecordingEdit* edit = MakeEdit("pw", {.text = "abc", .password = true});
    // Left puts the caret at 2 before the field has any focus.
    Feed(*edit, {kLeft});
    EXPECT_EQ(std::string(edit->GetDisplayText().CStr()), "***"); // no focus: no caret
    Manager().SetFocusWindow(edit);
    struct TCase
    {
        uint32_t advance;
        const char* shown;
    };
    // The clock started when the field was made: 400 ms without the caret, 400 with it.
    const TCase cases[] = {{400, "***"}, {1, "**<cursor>*"}, {398, "**<cursor>*"}, {1, "***"}};
    // The advances add up. At 400 ms the caret is still hidden, from 401 to 799 it shows before
    // the last star, and at 800 it hides again.
    for (const TCase& c : cases) {
        mTime.Advance(c.advance);
        edit->Update();
        EXPECT_EQ(std::string(edit->GetDisplayText().CStr()), c.shown);
    }
    EXPECT_EQ(std::string(edit->GetText().CStr()), "abc");
}

TEST_F(TTextEditTest, TypedMarkupIsShownAsTyped)
{
    TRecordingEdit* edit = MakeEdit("e", {.length = 20});
    Feed(*edit, Typed("a<br>b\\<c"));
    EXPECT_EQ(std::string(edit->GetText().CStr()), "a<br>b\\<c");
    // The display puts a backslash before each "<" and each backslash, so "b\<c" shows as "b\\\<c"
    // and "<br>" breaks no line.
    EXPECT_EQ(std::string(edit->GetDisplayText().CStr()), "a\\<br>b\\\\\\<c");
    EXPECT_EQ(edit->GetLayout()->GetLineCount(), 1);
    Manager().SetFocusWindow(edit);
    Feed(*edit, {kLeft});
    mTime.Advance(500);
    edit->Update();
    // The caret marker itself goes in unescaped, before the last "c".
    EXPECT_EQ(std::string(edit->GetDisplayText().CStr()), "a\\<br>b\\\\\\<<cursor>c");
}

TEST_F(TTextEditTest, TabMovesTheFocusThroughTheDialogsFields)
{
    TRecordingEdit* first = MakeEdit("first");
    TRecordingEdit* second = MakeEdit("second");
    TRecordingEdit* third = MakeEdit("third");
    ASSERT_NE(first->GetEditList(), nullptr);
    // Fields made in one dialog share one list, in the order they were made.
    EXPECT_EQ(*first->GetEditList(), (std::vector<TTextEdit*>{first, second, third}));
    EXPECT_EQ(second->GetEditList(), first->GetEditList());
    const std::pair<TTextEdit*, TTextEdit*> steps[] = {
        {first, second}, {second, third}, {third, first}};
    for (const auto& [from, to] : steps) {
        Manager().SetFocusWindow(from);
        // Tab, character 9, is not handled by the field: it moves the focus to the next field and
        // wraps from the last field to the first.
        EXPECT_FALSE(from->OnChar(9));
        EXPECT_EQ(Manager().GetFocusWindow(), to);
    }
    EXPECT_EQ(TakeEditMessages(), 0);

    EXPECT_NE(mDialog->RemoveChild(second), nullptr); // a field that goes leaves the list

    EXPECT_EQ(*first->GetEditList(), (std::vector<TTextEdit*>{first, third}));
}

TEST_F(TTextEditTest, TabInTheOnlyFieldKeepsTheFocus)
{
    TRecordingEdit* only = MakeEdit("only");
    Manager().SetFocusWindow(only);
    // With one field, the next field in the list is the field itself.
    EXPECT_FALSE(only->OnChar(9));
    EXPECT_EQ(Manager().GetFocusWindow(), only);
}

TEST_F(TTextEditTest, AFieldWhoseHookTakesTabOrEnterKeepsTheKey)
{
    TRecordingEdit* first = MakeEdit("first");
    MakeEdit("second");
    Manager().SetFocusWindow(first);
    for (const auto& [kind, character] :
         {std::pair{TEditEvent::Tab, 9}, std::pair{TEditEvent::Enter, 13}}) {
        first->allowed = kind;
        // When the hook allows Tab or Enter, the field answers true, keeps the focus and sends one
        // change message.
        EXPECT_TRUE(first->OnChar(character));
        EXPECT_EQ(Manager().GetFocusWindow(), first);
        EXPECT_EQ(TakeEditMessages(), 1);
    }
}

TEST_F(TTextEditTest, TheFocusedFieldGetsTheKeysOfTheEventLoop)
{
    TRecordingEdit* edit = MakeEdit("e");
    Send(TEvent::kLeftDown, 5, 5); // a click gives it the focus
    Send(TEvent::kLeftUp, 5, 5);
    ASSERT_EQ(Manager().GetFocusWindow(), edit);
    Host().clipboard = "Ann";
    TEvent paste;
    paste.type = TEvent::kKeyDown;
    paste.param = TKeyCode::kInsert;
    // Shift+Insert pastes "Ann" through the manager; only the typed "a" sends a change message.
    paste.flags = TEvent::kShift;
    Manager().HandleEvent(paste);
    Send(TEvent::kChar, 0, 0, 'a');
    EXPECT_EQ(std::string(edit->GetText().CStr()), "Anna");
    EXPECT_EQ(TakeEditMessages(), 1);
}

TEST_F(TTextEditTest, AnEmptyFieldWithTheFocusShowsOnlyTheCaret)
{
    TRecordingEdit* edit = MakeEdit("e");
    Manager().SetFocusWindow(edit);
    mTime.Advance(500);
    edit->Update();
    // After 500 ms the caret is in its visible phase, so the empty text shows as the marker alone
    // on one line.
    EXPECT_EQ(std::string(edit->GetDisplayText().CStr()), "<cursor>");
    EXPECT_EQ(edit->GetLayout()->GetLineCount(), 1);
}

TEST_F(TTextEditTest, AFieldMadeOutsideTheDialogJoinsWithTheNextOne)
{
    std::unique_ptr<TRecordingEdit> loose;
    TRecordingEdit* outside = MakeEdit("outside", {}, nullptr, &loose);
    // A field built without a parent has no edit list yet.
    EXPECT_EQ(outside->GetEditList(), nullptr);
    mDialog->Adopt(std::move(loose));
    // Making the next field in the dialog puts the earlier loose field into the same list, ahead
    // of the new one, so Tab from inside wraps round to outside.
    TRecordingEdit* inside = MakeEdit("inside");
    ASSERT_NE(outside->GetEditList(), nullptr);
    EXPECT_EQ(outside->GetEditList(), inside->GetEditList());
    EXPECT_EQ(*inside->GetEditList(), (std::vector<TTextEdit*>{outside, inside}));
    Manager().SetFocusWindow(inside);
    EXPECT_FALSE(inside->OnChar(9));
    EXPECT_EQ(Manager().GetFocusWindow(), outside);
}

} // namespace
