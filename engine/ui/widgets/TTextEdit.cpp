#include "engine/ui/widgets/TTextEdit.h"

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/core/Utf8Next.h"
#include "engine/graphics/text/FontCache.h"
#include "engine/graphics/text/TVecFont.h"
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
#include <vector>

namespace {

constexpr int kLetterV = 'V';
// Key codes from here on (system keys, the keypad, function keys) are never edits.
constexpr int kFirstIgnoredKey = TKeyCode::kLeftSystem;

bool IsControl(int32_t codepoint)
{
    return codepoint < 0x20 || (codepoint >= 0x7F && codepoint <= 0x9F);
}

// The first text edit other than self in a window tree (over ForEachDescendant: depth
// first, children front to back).
class TTextSpider final : public TWindowSpider
{
public:
    explicit TTextSpider(const TTextEdit* self) : mSelf(self) {}

    bool Visit(TWindow* window) override
    {
        if (auto* edit = KindCast<TTextEdit>(window); edit != nullptr && edit != mSelf) {
            found = edit;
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
    JoinEditGroup();
    const bool password = style.GetBool("password", false);
    const int length = style.GetInt("length", kDefaultLengthLimit);
    const TString ignore = style.GetString("ignore", "");
    // The label is the field's initial text, never a string-table key.
    TWindowServices* manager = GetWindowServices();
    TWindowScriptLink* script = manager != nullptr ? manager->GetWindowScript() : nullptr;
    const bool translated = script != nullptr && script->SetTranslateLabels(false);
    if (password)
        SetPassword(true);
    TText::Init(style);
    if (script != nullptr)
        script->SetTranslateLabels(translated);
    mLengthLimit = length;
    mIgnore = ignore;
}

void TTextEdit::Draw()
{
    JoinEditGroup();
    TText::Draw();
}

bool TTextEdit::Update()
{
    UpdateDisplay();
    return true;
}

void TTextEdit::SetText(const TString& text)
{
    mText = text;
    mCaret = GetCharacterCount();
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
    const unsigned int phase = static_cast<unsigned int>(mCaretClock.GetTime()) % kCaretPeriodMs;
    return phase > kCaretPeriodMs / 2;
}

void TTextEdit::UpdateDisplay()
{
    const std::string shown = mPassword
                                  ? std::string(static_cast<size_t>(GetCharacterCount()), '*')
                                  : std::string(mText.CStr(), static_cast<size_t>(mText.Length()));
    const bool caret = IsCaretPhase();
    if (caret != mCaretShown) {
        mCaretShown = caret;
        InvalidateWindows();
    }
    const int caretByte = mPassword ? mCaret : ByteOffset(mCaret);
    TText::SetText(MarkUpForDisplay(shown, caret ? caretByte : -1));
}

// ---- characters ----

int TTextEdit::GetCharacterCount() const
{
    int count = 0;
    for (int index = 0; index < mText.Length(); ++count)
        Utf8Next(mText.CStr(), mText.Length(), index);
    return count;
}

int TTextEdit::ByteOffset(int character) const
{
    int index = 0;
    for (int i = 0; i < character && index < mText.Length(); ++i)
        Utf8Next(mText.CStr(), mText.Length(), index);
    return index;
}

void TTextEdit::EraseCharacter(int character)
{
    const int from = ByteOffset(character);
    const int to = ByteOffset(character + 1);
    if (to > from)
        mText.Erase(from, to - from);
}

bool TTextEdit::CanTake(int32_t codepoint) const
{
    if (codepoint < 0 || IsControl(codepoint))
        return false;
    const TVecFont* font = FontCache::GetFont(GetFontFace());
    return font != nullptr && font->FindGlyph(static_cast<uint32_t>(codepoint)) >= 0;
}

// ---- the edit list ----

void TTextEdit::JoinEditGroup()
{
    if (mEditList)
        return;
    TModalWindow* dialog = GetModalParent();
    if (dialog == nullptr)
        return;
    StartAnim(kCaretRefreshMs, true, true, false);
    TTextSpider spider(this);
    dialog->ForEachDescendant(spider);
    if (spider.found == nullptr) {
        mEditList = std::make_shared<TEditList>(TEditList{this});
        return;
    }
    // The edit found may not have joined yet (it was made outside the dialog and moved
    // in): the two start a list together.
    if (!spider.found->mEditList)
        spider.found->mEditList = std::make_shared<TEditList>(TEditList{spider.found});
    mEditList = spider.found->mEditList;
    mEditList->push_back(this);
}

void TTextEdit::LeaveEditGroup()
{
    if (!mEditList)
        return;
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
    // The low byte, unsigned: an 8-bit character, whose value is its code point.
    const int c = character & 0xFF;
    bool handled = false;
    if (c == TKeyCode::kBackspace) {
        if (mCaret == 0) {
            handled = OnEditEvent(TEditEvent::NothingToDo, c);
        } else if (OnEditEvent(TEditEvent::DeleteOrMove, c)) {
            DeleteBeforeCaret();
            handled = true;
        }
    } else if (c == TKeyCode::kTab) {
        handled = OnTab();
    } else if (c == TKeyCode::kReturn) {
        handled = OnEditEvent(TEditEvent::Enter, c);
    } else if (!IsControl(c)) {
        handled = OnCharacter(c);
    }
    if (handled)
        QueueEditMessage();
    return handled;
}

bool TTextEdit::OnWideChar(const TString& utf8)
{
    int index = 0;
    const int32_t code = utf8.Length() > 0 ? Utf8Next(utf8.CStr(), utf8.Length(), index) : -1;
    // Control characters (Backspace, Tab, Enter) go on to OnChar.
    if (code == kNotUtf8 || IsControl(code))
        return false;
    const bool handled = OnCharacter(code);
    if (handled)
        QueueEditMessage();
    return handled;
}

bool TTextEdit::OnCharacter(int32_t codepoint)
{
    if (IsIgnored(codepoint))
        return true;
    if (!CanTake(codepoint)) {
        OnEditEvent(TEditEvent::NothingToDo, codepoint);
        return false;
    }
    if (!OnEditEvent(TEditEvent::Insert, codepoint))
        return false;
    const TString bytes = TString::FromCodepoint(static_cast<uint32_t>(codepoint));
    std::string text(mText.CStr(), static_cast<size_t>(mText.Length()));
    text.insert(static_cast<size_t>(ByteOffset(mCaret)), bytes.CStr(),
                static_cast<size_t>(bytes.Length()));
    mText = TString(text.data(), static_cast<int>(text.size()));
    ++mCaret;
    UpdateDisplay();
    return true;
}

bool TTextEdit::OnTab()
{
    if (OnEditEvent(TEditEvent::Tab, TKeyCode::kTab))
        return true;
    if (!mEditList || mEditList->empty())
        return false;
    const auto self = std::find(mEditList->begin(), mEditList->end(), this);
    auto next = self == mEditList->end() ? mEditList->begin() : std::next(self);
    if (next == mEditList->end())
        next = mEditList->begin();
    if (TWindowServices* manager = GetWindowServices())
        manager->SetFocusWindow(*next);
    return false;
}

bool TTextEdit::IsIgnored(int32_t codepoint) const
{
    for (const int32_t ignored : TextCharacters(mIgnore.CStr(), mIgnore.Length()))
        if (ignored == codepoint)
            return true;
    return false;
}

void TTextEdit::DeleteBeforeCaret()
{
    if (mCaret <= 0)
        return;
    EraseCharacter(mCaret - 1);
    --mCaret;
    UpdateDisplay();
}

bool TTextEdit::OnKeyDown(int key, int flags)
{
    JoinEditGroup();
    switch (key) {
    case TKeyCode::kLeft:
        return MoveCaret(-1);
    case TKeyCode::kRight:
        return MoveCaret(1);
    case TKeyCode::kDelete:
        return DeleteAtCaret();
    default:
        break;
    }
    if (key >= kFirstIgnoredKey)
        return false;
    if ((key == kLetterV && (flags & TEvent::kControl) != 0) || key == TKeyCode::kInsert)
        return Paste();
    return false;
}

bool TTextEdit::MoveCaret(int step)
{
    const int target = mCaret + step;
    if (target < 0 || target > GetCharacterCount()) {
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
    if (mCaret >= GetCharacterCount()) {
        OnEditEvent(TEditEvent::NothingToDo, 0);
        return true;
    }
    EraseCharacter(mCaret);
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
    if (clipboard.Length() == 0)
        return false;
    TString text;
    int taken = 0;
    for (const int32_t code : TextCharacters(clipboard.CStr(), clipboard.Length())) {
        if (taken >= mLengthLimit)
            break;
        ++taken; // a character over the limit goes whether it is kept or not
        if (CanTake(code) && !IsIgnored(code))
            text += TString::FromCodepoint(static_cast<uint32_t>(code));
    }
    SetText(text);
    return true;
}

bool TTextEdit::OnEditEvent(TEditEvent kind, int character)
{
    switch (kind) {
    case TEditEvent::Insert:
        if (GetCharacterCount() < mLengthLimit)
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
