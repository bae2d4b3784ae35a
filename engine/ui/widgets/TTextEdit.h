#pragma once

// A single-line text field (window type "TextEdit") on top of a text window. It keeps the
// real text and a caret, and shows the text (or one "*" a character for a password) with a
// caret tag that blinks while the field has the focus. Typed characters, Backspace, Delete,
// the arrows and paste (Ctrl+V, Shift+Insert) edit it; every character it takes queues a
// kEditChanged message named after the field for the dialog's script.
//
// The text is 8-bit characters: the caret, the length limit and the edits count bytes.
// A typed character (OnChar, its low byte) is taken from 32 to 127, and from 128 to 255
// in a password field only, whose text is never shown; so what a field shows is ASCII,
// which the text layout draws as it is. Any other character is not handled and the hook
// never hears of it. In the platform's UTF-8 mode a character beyond ASCII comes as no
// single byte, so no field takes it. Pasted text keeps its first limit bytes, less those
// below 32 or above 127 and the ignored ones. A text set as a whole (SetText, a script's
// label) is kept as given.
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
    // The hook hears the character's byte taken as signed (-128 to 127).
    bool OnChar(int character) override;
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

    // In characters, which are bytes.
    int GetCaret() const { return mCaret; }
    int GetCharacterCount() const { return mText.Length(); }
    int GetLengthLimit() const { return mLengthLimit; }
    // Whether a typed character (0 to 255) is one the field inserts: 32 to 127, and 128
    // to 255 in a password field.
    bool TakesCharacter(int character) const;
    bool IsPassword() const { return mPassword; }
    // The text handed to the layout (with markup escapes and the caret tag).
    TString GetDisplayText() const { return TText::GetText(); }
    // The fields of this one's dialog, this one included; null before joining.
    const std::vector<TTextEdit*>* GetEditList() const { return mEditList.get(); }

private:
    using TEditList = std::vector<TTextEdit*>;

    // Inserts c (a character TakesCharacter allows) unless ignored; true when handled.
    bool OnCharacter(int c);
    bool OnTab();
    bool MoveCaret(int step);
    bool DeleteAtCaret();
    bool Paste();
    bool IsCaretPhase() const;
    bool IsIgnored(int c) const;
    void QueueEditMessage();
    void LeaveEditGroup();

    int mLengthLimit = kDefaultLengthLimit;
    // Shared by every edit of the dialog; each removes itself when it goes.
    std::shared_ptr<TEditList> mEditList;
    TString mText;
    int mCaret = 0; // bytes before it
    bool mPassword = false;
    bool mCaretShown = false;
    TString mIgnore;
    TClock mCaretClock;
};
