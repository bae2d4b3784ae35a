#pragma once

// A single-line text field (window type "TextEdit") on top of a text window. It keeps the
// real text and a caret, and shows the text (or one "*" a character for a password) with a
// caret tag that blinks while the field has the focus. Typed characters, Backspace, Delete,
// the arrows and paste (Ctrl+V, Shift+Insert) edit it; every character it takes queues a
// kEditChanged message named after the field for the dialog's script.
//
// The text is UTF-8, as the text layout draws it; the caret, the length limit and the
// edits count characters. A character is taken when it is no control character (below
// U+0020, U+007F to U+009F) and the field's font has a glyph for it; any other is
// refused as a full field refuses (the hook hears NothingToDo). A typed character comes
// as a code point (the platform's UTF-8 mode, OnWideChar) or as an 8-bit character
// (OnChar: its low byte, read as the code point of that value, as the platform's 8-bit
// mode gives them). Pasted text is read as UTF-8 when it is valid UTF-8, else as 8-bit
// characters, and each of its characters goes by the same rule.
//
// The fields of one dialog share an edit list, in joining order, through which Tab moves
// the focus. Every edit asks the virtual hook OnEditEvent first; game fields derive from
// this class and override the hook to refuse edits or to react to them.
//
// What is shown goes through the text layout's markup, so typed "<" and "\" are escaped in
// the shown text only; GetText gives the text as typed.
//
// Style keys: "password" (false), "length" (the most characters typed in; 10), "ignore"
// (characters never inserted; "") and "label" (the initial text, never translated), besides
// those of the text window.

#include "engine/foundation/core/TClock.h"
#include "engine/ui/widgets/TText.h"
#include "engine/ui/window/TWindowIdentified.h"

#include <cstdint>
#include <memory>
#include <vector>

class TTextEdit : public TWindowIdentified<TTextEdit, TText, "TTextEdit">
{
public:
    // What OnEditEvent is asked about.
    enum class TEditEvent : int
    {
        Insert = 0,       // insert the character
        DeleteOrMove = 1, // delete before the caret, or move the caret
        Enter = 2,
        Tab = 3,
        Paste = 4,
        NothingToDo = 5, // no room, nothing to delete, the caret at the edge
    };

    static constexpr int kDefaultLengthLimit = 10;
    // How often the caret is refreshed, and its blink period (half shown, half hidden).
    static constexpr int kCaretRefreshMs = 200;
    static constexpr int kCaretPeriodMs = 800;

    // Takes the focus on a click; the caret clock runs from now.
    TTextEdit();
    // Leaves the edit list and detaches the animation.
    ~TTextEdit() override;

    void Init(const TWindowStyle& style) override;
    void Draw() override;
    // Refreshes the caret; keeps the animation running.
    bool Update() override;
    bool OnChar(int character) override;
    bool OnWideChar(const TString& utf8) override;
    bool OnKeyDown(int key, int flags) override;

    // Replaces the text; the caret goes to its end.
    void SetText(const TString& text) override;
    // The text as typed (not what is shown).
    TString GetText() const override { return mText; }

    // Whether the edit may happen; the default rules are those of TEditEvent's comments:
    // inserting while below the limit, deleting, moving and pasting are allowed; Enter and
    // Tab are refused (so they reach the dialog, and Tab moves the focus).
    virtual bool OnEditEvent(TEditEvent kind, int character);

    // Puts the shown text, with the caret during its visible phase, into the layout.
    void UpdateDisplay();
    // Joins the dialog's edit list (once, and only inside a dialog).
    void JoinEditGroup();
    // Removes the character before the caret.
    void DeleteBeforeCaret();
    void SetPassword(bool on);
    void SetIgnore(const TString& characters) { mIgnore = characters; }

    // In characters.
    int GetCaret() const { return mCaret; }
    int GetCharacterCount() const;
    int GetLengthLimit() const { return mLengthLimit; }
    // Whether the rule above takes the character (the field's font asked).
    bool CanTake(int32_t codepoint) const;
    bool IsPassword() const { return mPassword; }
    // The text handed to the layout (with markup escapes and the caret tag).
    TString GetDisplayText() const { return TText::GetText(); }
    // The fields of this one's dialog, this one included; null before joining.
    const std::vector<TTextEdit*>* GetEditList() const { return mEditList.get(); }

private:
    using TEditList = std::vector<TTextEdit*>;

    bool OnCharacter(int32_t codepoint);
    bool OnTab();
    bool MoveCaret(int step);
    bool DeleteAtCaret();
    bool Paste();
    bool IsCaretPhase() const;
    bool IsIgnored(int32_t codepoint) const;
    // The byte offset of the character at index (the text's length past its end).
    int ByteOffset(int index) const;
    // Removes the character at index.
    void EraseCharacter(int index);
    void QueueEditMessage();
    void LeaveEditGroup();

    int mLengthLimit = kDefaultLengthLimit;
    // Shared by every edit of the dialog; each removes itself when it goes.
    std::shared_ptr<TEditList> mEditList;
    TString mText;
    int mCaret = 0; // characters before it
    bool mPassword = false;
    bool mCaretShown = false;
    TString mIgnore;
    TClock mCaretClock;
};
