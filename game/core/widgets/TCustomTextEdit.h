#pragma once

// The game's single-line text entry, registered as window type "TextEdit" in place of the
// engine's (the field where a player types a name). Beside the engine's entry it plays
// one of four typing sounds, drawn from a generator of its own with the default seed (so
// every entry plays the same sequence), for every character it takes; it can start with
// an initial text that goes at the first click or edit; and it can keep a window of its
// dialog (the OK button) enabled only while the entry holds text.
//
// Style keys, read before the engine entry's own ("password", "length", "ignore",
// "label" and the text window's):
//   "clearinitial"  the initial text ("label") goes at the first click or edit (false)
//   "enablewindow"  the name of the window, searched from the entry's dialog, that is
//                   enabled only while the entry is not empty ("")
//
// The enable window follows every insertion and backspace; after a paste it follows at
// the entry's next update. Other changes of the text (a script's) leave it alone.
// Main thread only.

#include "engine/foundation/assets/TAssetMap.h"
#include "engine/foundation/core/TMersenneTwister.h"
#include "engine/ui/widgets/TTextEdit.h"
#include "engine/ui/window/TWindowIdentified.h"

#include <memory>

class TSound;

namespace YOLT::Core {

class TCustomTextEdit : public TWindowIdentified<TCustomTextEdit, TTextEdit, "TCustomTextEdit">
{
public:
    static constexpr int kTypingSoundCount = 4;
    // The typing sounds' names: %02d is 1 to kTypingSoundCount.
    static constexpr const char* kTypingSoundFormat = "audio/sfx/sfx_typing_%02d.ogg?group=1000";

    // Loads the typing sounds.
    TCustomTextEdit();
    ~TCustomTextEdit() override;

    void Init(const TWindowStyle& style) override;
    // The first click takes the initial text away (and nothing else).
    bool OnMouseUp(const TPoint& point) override;
    // The caret, and the enable window after a paste.
    bool Update() override;
    bool OnEditEvent(TEditEvent kind, int character) override;

    // The number (1 to 4) of the typing sound the last accepted character played; 0
    // before any.
    int GetLastSoundNumber() const { return mLastSound; }
    bool IsInitialTextPending() const { return !mInitialCleared; }
    // Typing sound number (1 to kTypingSoundCount), or null when it did not load.
    std::shared_ptr<TSound> GetTypingSound(int number);

private:
    // Clears the initial text when it is still there.
    bool ClearInitialText();
    void PlayTypingSound();
    // Enables the enable window when the text, changed by change, is not empty.
    void UpdateEnableWindow(int change);

    TAssetMap mSounds;
    TMersenneTwister mRandom;
    bool mInitialCleared = true;
    TString mEnableWindow;
    bool mRecheckAfterPaste = false;
    int mLastSound = 0;
};

} // namespace YOLT::Core
