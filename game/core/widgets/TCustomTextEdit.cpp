/*
 * Extends the engine's text edit in three ways. It plays a random typing sound for each inserted
 * character, and clears an initial text on the first click or edit. It also shows a named window
 * in the modal parent only while the text holds a character. The count is checked after each
 * insert or backspace with the expected change added, and after a paste on the next Update.
 */
#include "game/core/widgets/TCustomTextEdit.h"

#include "engine/platform/TKeyCode.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "engine/ui/window/TWindowStyle.h"

namespace YOLT::Core {

namespace {

// The null entry ends the list for AddAssets.
const char* const kTypingSounds[] = {
    "audio/sfx/sfx_typing_01.ogg?group=1000", "audio/sfx/sfx_typing_02.ogg?group=1000",
    "audio/sfx/sfx_typing_03.ogg?group=1000", "audio/sfx/sfx_typing_04.ogg?group=1000", nullptr};

} // namespace

TCustomTextEdit::TCustomTextEdit()
{
    mSounds.AddAssets(kTypingSounds);
}

TCustomTextEdit::~TCustomTextEdit() = default;

void TCustomTextEdit::Init(const TWindowStyle& style)
{
    // With "clearinitial" set, the initial text still has to be cleared, so the flag starts false.
    // By default there is nothing to clear.
    mInitialCleared = !style.GetBool("clearinitial", false);
    mEnableWindow = style.GetString("enablewindow", TString());
    TTextEdit::Init(style);
}

bool TCustomTextEdit::OnMouseUp(const TPoint& point)
{
    // The first click only clears the text and is consumed, without reaching the base edit.
    if (ClearInitialText())
        return true;
    return TTextEdit::OnMouseUp(point);
}

bool TCustomTextEdit::Update()
{
    if (mRecheckAfterPaste) {
        mRecheckAfterPaste = false;
        // A paste is rechecked with no change added, taking the count as it stands at the next
        // Update.
        UpdateEnableWindow(0);
    }
    return TTextEdit::Update();
}

bool TCustomTextEdit::OnEditEvent(TEditEvent kind, int character)
{
    // The text is cleared before the base edit handles the event, so the first key types into
    // empty text.
    ClearInitialText();
    if (!TTextEdit::OnEditEvent(kind, character))
        return false;
    switch (kind) {
    case TEditEvent::Insert:
        PlayTypingSound();
        UpdateEnableWindow(+1);
        break;
    case TEditEvent::DeleteOrMove:
        if (character == TKeyCode::kBackspace)
            UpdateEnableWindow(-1);
        break;
    case TEditEvent::Paste:
        mRecheckAfterPaste = true;
        break;
    default:
        break;
    }
    return true;
}

bool TCustomTextEdit::ClearInitialText()
{
    if (mInitialCleared)
        return false;
    mInitialCleared = true;
    SetText(TString());
    return true;
}

std::shared_ptr<TSound> TCustomTextEdit::GetTypingSound(int number)
{
    return mSounds.Get<TSound>(TString::Printf(kTypingSoundFormat, number));
}

void TCustomTextEdit::PlayTypingSound()
{
    // The random fraction is scaled by kTypingSoundCount and shifted to start at 1. For example,
    // with a count of 4 and a fraction of 0.6, 2.4 truncates to 2, giving sound 3.
    mLastSound = static_cast<int>(mRandom.NextReal() * kTypingSoundCount) + 1;
    if (std::shared_ptr<TSound> sound = GetTypingSound(mLastSound))
        sound->Play(false);
}

void TCustomTextEdit::UpdateEnableWindow(int change)
{
    if (mEnableWindow.Length() == 0)
        return;
    TModalWindow* dialog = GetModalParent();
    TWindow* window = dialog != nullptr ? dialog->FindChild(mEnableWindow, -1) : nullptr;
    if (window == nullptr)
        return;
    const unsigned int flags = window->GetFlags();
    const int length = GetCharacterCount();
    // For example, an insert into an empty edit gives 0+1=1, so the window is shown. A backspace
    // at one character gives 1-1=0, so it is hidden.
    window->SetFlags(length + change < 1 ? flags & ~kShown : flags | kShown);
    if (TWindowManager* manager = GetWindowManager())
        manager->Invalidate();
}

} // namespace YOLT::Core
