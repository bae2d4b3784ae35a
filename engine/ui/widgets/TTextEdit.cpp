/*
 * Implements a single-line text field that keeps its own bytes and caret and hands a marked-up
 * copy to the inherited text layout. Every edit path (OnChar, OnKeyDown, Paste) first asks the
 * virtual OnEditEvent, changes mText and mCaret, then calls UpdateDisplay to rebuild the shown
 * string. UpdateDisplay masks a password, escapes markup and inserts the caret tag only during the
 * blink's visible half. Fields inside one modal dialog share a vector of edits, which Tab walks.
 * That vector is joined lazily from Draw and OnKeyDown, because the field may have no dialog
 * parent when Init runs.
 */
#include "engine/ui/widgets/TTextEdit.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/platform/TKeyCode.h"
#include "engine/ui/message/TMessage.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowManagerHost.h"
#include "engine/ui/window/TWindowScriptLink.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowSpider.h"
#include "engine/ui/window/TWindowStyle.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Used with the control flag in OnKeyDown, so Ctrl+V pastes.
constexpr int kLetterV = 'V';
// Key codes from here on (system keys, the keypad, function keys) are never edits.
constexpr int kFirstIgnoredKey = TKeyCode::kLeftSystem;
// The characters any field takes; a password field also takes those above them.
constexpr int kFirstTyped = 32;
constexpr int kLastTyped = 127;

// The characters any field takes, typed or pasted (a byte's value, 0 to 255).
bool IsTypedInAnyField(int character)
{
    // Both ends are inclusive: 32 is the space and 127 is the last value taken. Callers pass
    // values already reduced to 0 to 255.
    return character >= kFirstTyped && character <= kLastTyped;
}

// The first text edit other than self in a window tree (over ForEachDescendant: depth
// first, children front to back).
class TTextSpider final : public TWindowSpider
{
public:
    explicit TTextSpider(const TTextEdit* self) : mSelf(self) {}

    bool Visit(TWindow* window) override
    {
        // Skipping self lets a field that is already in the tree find a partner instead of itself.
        if (auto* edit = KindCast<TTextEdit>(window); edit != nullptr && edit != mSelf) {
            found = edit;
            // Returning false ends the walk at the first match, so the partner is the earliest
            // edit in depth-first order.
            return false;
        }
        return true;
    }

    TTextEdit* found = nullptr;

private:
    const TTextEdit* mSelf;
};

// text with "\" and "<" escaped for the layout's markup, and the caret tag before the
// character at caret (none for a negative caret).
TString MarkUpForDisplay(const std::string& text, int caret)
{
    std::string display;
    display.reserve(text.size() + 16);
    // The loop runs one step past the end so that a caret equal to the text's size still gets its
    // tag. For example, "a<b" with caret 1 gives "a<cursor>\<b", and with caret 3 gives
    // "a\<b<cursor>".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (static_cast<int>(i) == caret)
            display += "<cursor>";
        if (i == text.size())
            break;
        if (text[i] == '\\' || text[i] == '<')
            display += '\\';
        display += text[i];
    }
    return TString(display.data(), static_cast<int>(display.size()));
}

} // namespace

TTextEdit::TTextEdit()
{
    // The blink phase in IsCaretPhase is measured from this start.
    mCaretClock.Start();
    SetClassFlags(kTakesFocus, true);
}

TTextEdit::~TTextEdit()
{
    LeaveEditGroup();
    DetachAnim();
}

void TTextEdit::Init(const TWindowStyle& style)
{
    // Joining here only succeeds if the field already has a modal parent. Otherwise Draw and
    // OnKeyDown retry later.
    JoinEditGroup();
    const bool password = style.GetBool("password", false);
    const int length = style.GetInt("length", kDefaultLengthLimit);
    const TString ignore = style.GetString("ignore", "");
    // The label is the field's initial text, never a string-table key.
    TWindowServices* manager = GetWindowServices();
    TWindowScriptLink* script = manager != nullptr ? manager->GetWindowScript() : nullptr;
    // The previous translate setting is kept, so it can be restored once TText::Init has read the
    // label as literal text.
    const bool translated = script != nullptr && script->SetTranslateLabels(false);
    if (password)
        SetPassword(true);
    TText::Init(style);
    if (script != nullptr)
        script->SetTranslateLabels(translated);
    // The limit and ignore set are stored after the base Init, so they do not affect the label. A
    // label longer than the limit is kept whole.
    mLengthLimit = length;
    mIgnore = ignore;
}

void TTextEdit::Draw()
{
    // This retries joining on every draw until the field sits inside a dialog. Once joined,
    // JoinEditGroup returns at once.
    JoinEditGroup();
    TText::Draw();
}

bool TTextEdit::Update()
{
    // Called on each animation tick (every kCaretRefreshMs) while the animation runs, so the caret
    // blinks even when no key is pressed.
    UpdateDisplay();
    return true;
}

void TTextEdit::SetText(const TString& text)
{
    mText = text;
    // A text set as a whole ignores the length limit and the ignore set.
    mCaret = mText.Length();
    UpdateDisplay();
}

void TTextEdit::SetPassword(bool on)
{
    mPassword = on;
    UpdateDisplay();
}

bool TTextEdit::IsCaretPhase() const
{
    const TWindowServices* manager = GetWindowServices();
    if (manager == nullptr || manager->GetFocusWindow() != this)
        return false;
    // For example, 1300 ms gives 1300 % 800 = 500, which is above 400, so the caret is shown; 1000
    // ms gives 200, so it is hidden. An unfocused field never shows the caret.
    const unsigned int phase = static_cast<unsigned int>(mCaretClock.GetTime()) % kCaretPeriodMs;
    return phase > kCaretPeriodMs / 2;
}

void TTextEdit::UpdateDisplay()
{
    const std::string shown = mPassword
                                  ? std::string(static_cast<size_t>(mText.Length()), '*')
                                  : std::string(mText.CStr(), static_cast<size_t>(mText.Length()));
    const bool caret = IsCaretPhase();
    // A repaint is requested only when the blink state flips. Text changes are left to
    // TText::SetText.
    if (caret != mCaretShown) {
        mCaretShown = caret;
        InvalidateWindows();
    }
    // Passing -1 makes MarkUpForDisplay emit no caret tag.
    TText::SetText(MarkUpForDisplay(shown, caret ? mCaret : -1));
}

// ---- characters ----

bool TTextEdit::TakesCharacter(int character) const
{
    if (IsTypedInAnyField(character))
        return true;
    // Bytes 128 to 255 are only accepted when masked, because the shown text must stay ASCII.
    return mPassword && character > kLastTyped && character <= 0xFF;
}

// ---- the edit list ----

void TTextEdit::JoinEditGroup()
{
    if (mEditList)
        return;
    TModalWindow* dialog = GetModalParent();
    if (dialog == nullptr)
        return;
    // The animation starts only once a dialog is found, so a field outside any dialog does not
    // blink through Update.
    StartAnim(kCaretRefreshMs, true, true, false);
    TTextSpider spider(this);
    dialog->ForEachDescendant(spider);
    if (spider.found == nullptr) {
        // This field is the first in the dialog, so it starts a one-member list.
        mEditList = std::make_shared<TEditList>(TEditList{this});
        return;
    }
    // The edit found may not have joined yet (it was made outside the dialog and moved
    // in): the two start a list together.
    if (!spider.found->mEditList)
        spider.found->mEditList = std::make_shared<TEditList>(TEditList{spider.found});
    mEditList = spider.found->mEditList;
    // The joining order decides the Tab order.
    mEditList->push_back(this);
}

void TTextEdit::LeaveEditGroup()
{
    if (!mEditList)
        return;
    // Every occurrence of this field is removed. The shared list lives on as long as any other
    // member still holds it.
    std::erase(*mEditList, this);
    mEditList.reset();
}

// ---- typing ----

void TTextEdit::QueueEditMessage()
{
    if (TWindowServices* manager = GetWindowServices())
        manager->QueueMessage(std::make_unique<TMessage>(TMessage::kEditChanged, GetName()));
}

bool TTextEdit::OnChar(int character)
{
    // The low byte: its value (0 to 255) picks the case, and the hook hears it as a
    // signed byte.
    const int c = character & 0xFF;
    const int signedByte = static_cast<int8_t>(c);
    bool handled = false;
    if (c == TKeyCode::kBackspace) {
        // At the start of the text there is nothing to delete. The hook hears NothingToDo, and its
        // answer decides whether the key counts as handled.
        if (mCaret == 0) {
            handled = OnEditEvent(TEditEvent::NothingToDo, signedByte);
        } else if (OnEditEvent(TEditEvent::DeleteOrMove, signedByte)) {
            DeleteBeforeCaret();
            handled = true;
        }
    } else if (c == TKeyCode::kTab) {
        handled = OnTab();
    } else if (c == TKeyCode::kReturn) {
        handled = OnEditEvent(TEditEvent::Enter, signedByte);
    } else if (TakesCharacter(c)) {
        handled = OnCharacter(c);
    }
    // Only handled keys queue kEditChanged. An ignored character also counts as handled, so it
    // queues the message without changing the text.
    if (handled)
        QueueEditMessage();
    return handled;
}

bool TTextEdit::OnCharacter(int c)
{
    // Ignored characters are swallowed without asking the hook, so they never reach the dialog
    // either.
    if (IsIgnored(c))
        return true;
    // Refusal here includes a full field, which OnEditEvent reports as NothingToDo before
    // answering false.
    if (!OnEditEvent(TEditEvent::Insert, static_cast<int8_t>(c)))
        return false;
    const char byte = static_cast<char>(c);
    std::string text(mText.CStr(), static_cast<size_t>(mText.Length()));
    // The byte goes in at the caret, not at the end. For example, "ac" with caret 1 and 'b' gives
    // "abc" with caret 2.
    text.insert(static_cast<size_t>(mCaret), 1, byte);
    mText = TString(text.data(), static_cast<int>(text.size()));
    ++mCaret;
    UpdateDisplay();
    return true;
}

bool TTextEdit::OnTab()
{
    // An override that takes Tab stops the focus move.
    if (OnEditEvent(TEditEvent::Tab, TKeyCode::kTab))
        return true;
    if (!mEditList || mEditList->empty())
        return false;
    const auto self = std::find(mEditList->begin(), mEditList->end(), this);
    // If the field is missing from the list, focus goes to the first member. If it is the last
    // member, focus wraps around: in [A, B, C], Tab from C focuses A.
    auto next = self == mEditList->end() ? mEditList->begin() : std::next(self);
    if (next == mEditList->end())
        next = mEditList->begin();
    if (TWindowServices* manager = GetWindowServices())
        manager->SetFocusWindow(*next);
    // Returns false even after moving the focus, so OnChar queues no edit message and the key
    // stays unhandled.
    return false;
}

bool TTextEdit::IsIgnored(int c) const
{
    // The value is narrowed to one byte so that values 128 to 255 compare equal to the same bytes
    // in the ignore string.
    const char byte = static_cast<char>(c);
    return std::string_view(mIgnore.CStr(), static_cast<size_t>(mIgnore.Length())).find(byte) !=
           std::string_view::npos;
}

void TTextEdit::DeleteBeforeCaret()
{
    // Guards direct calls, since this method is public; OnChar already checks caret 0.
    if (mCaret <= 0)
        return;
    --mCaret;
    mText.Erase(mCaret, 1);
    UpdateDisplay();
}

bool TTextEdit::OnKeyDown(int key, int flags)
{
    JoinEditGroup();
    switch (key) {
    case TKeyCode::kLeft:
        // Arrows and Delete are handled before the ignored-key cutoff, so they work whatever their
        // codes are.
        return MoveCaret(-1);
    case TKeyCode::kRight:
        return MoveCaret(1);
    case TKeyCode::kDelete:
        return DeleteAtCaret();
    default:
        break;
    }
    // System, keypad and function keys end here, before the paste check.
    if (key >= kFirstIgnoredKey)
        return false;
    if ((key == kLetterV && (flags & TEvent::kControl) != 0) || key == TKeyCode::kInsert)
        return Paste();
    return false;
}

bool TTextEdit::MoveCaret(int step)
{
    const int target = mCaret + step;
    // Moving past either end keeps the key, returning true, and the hook hears NothingToDo. For
    // example, Left at caret 0 gives target -1.
    if (target < 0 || target > mText.Length()) {
        OnEditEvent(TEditEvent::NothingToDo, 0);
        return true;
    }
    if (!OnEditEvent(TEditEvent::DeleteOrMove, 0))
        return false;
    mCaret = target;
    UpdateDisplay();
    return true;
}

bool TTextEdit::DeleteAtCaret()
{
    // The caret at or past the end means there is nothing to the right. The key is still consumed.
    if (mCaret >= mText.Length()) {
        OnEditEvent(TEditEvent::NothingToDo, 0);
        return true;
    }
    mText.Erase(mCaret, 1);
    UpdateDisplay();
    return true;
}

bool TTextEdit::Paste()
{
    if (!OnEditEvent(TEditEvent::Paste, 0))
        return false;
    TWindowServices* manager = GetWindowServices();
    const TString clipboard =
        manager != nullptr ? manager->GetHost().GetClipboardText() : TString();
    // Returning here also ensures clamp's upper bound is at least its lower bound of 0.
    if (clipboard.Length() == 0)
        return false;
    // The limit cuts the clipboard's text before anything is dropped from it.
    const int limit = std::clamp(mLengthLimit, 0, clipboard.Length());
    std::string text;
    for (const char byte : std::string_view(clipboard.CStr(), static_cast<size_t>(limit))) {
        const auto value = static_cast<unsigned char>(byte);
        if (IsTypedInAnyField(value) && !IsIgnored(value))
            text += byte;
    }
    // The pasted text replaces the whole field, and the caret moves to its end.
    SetText(TString(text.data(), static_cast<int>(text.size())));
    return true;
}

bool TTextEdit::OnEditEvent(TEditEvent kind, int character)
{
    switch (kind) {
    case TEditEvent::Insert:
        // The check is strict: a limit of 10 allows an insert at length 9 and refuses one at
        // length 10.
        if (mText.Length() < mLengthLimit)
            return true;
        // The game's hook hears that the field is full (a refusal sound, say).
        OnEditEvent(TEditEvent::NothingToDo, character);
        return false;
    case TEditEvent::DeleteOrMove:
    case TEditEvent::Paste:
        return true;
    case TEditEvent::Enter:
    case TEditEvent::Tab:
    case TEditEvent::NothingToDo:
        return false;
    }
    return false;
}
