#pragma once

// The game's text window (window type "YoltText"): a text in a vector font shown through
// a TextSprite, at once or typed out character by character with an optional typing
// sound, with the enter and loop animations of the picture window (WidgetAnimations.h).
//
// The typewriter types one character every "typewriteEvery" updates, counted on one
// counter shared by every text window of the process (reset whenever any of them types),
// after "typewriteDelay" updates. A markup tag ("<" to ">") appears in one step; a
// character of several UTF-8 bytes appears whole. Before the first letter of a word is
// typed, the window checks whether the whole word would wrap and, when it would, breaks
// the line in front of it ("<br>" is inserted into the text), so a word never jumps
// lines while it is being typed; the text's last word is left alone. The typing sound
// plays for every character but the break characters (tab, line feed, space, "<", ">").
//
// Style keys, beside the window's own:
//   "font"            a name, or {name, size, colour} (WidgetStyle.h)
//   "flags"           the text layout's alignment flags (0)
//   "label"           the text ("#..." literally, else a string-table key)
//   "typewriter", "typewriteEvery" (1), "typewriteDelay" (0), "typewriteSound"
//   "alpha"           the text's alpha (1)
//   "w", "h"          the text box; when either is 0 the box fits the text, and a width
//                     of 0 also keeps the text on one line
//   "positionMatrix"  {x, y, scaleX, scaleY, rotation}: the text's placement
//   "enteranimation", "delay", "loopanimation", "fps"   (WidgetAnimations.h)
//   "scale"           uniform scale (1)
//   "windowWidth", "windowHeight"   the window's size; 0 takes the text's
// then the window is placed by PlaceWindowFromTable. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/widgets/WidgetAnimations.h"

#include <cstdint>
#include <memory>
#include <string>

class TSound;

namespace YOLT::Core {

class TextSprite;

class YoltText : public TWindowIdentified<YoltText, TWindow, "YoltText">
{
public:
    // Forgets the typing sound's pacing between all typewriter texts (a new process's).
    static void ResetTypingPace() { sUpdatesSinceTyped = 0; }

    YoltText();
    ~YoltText() override;

    void Init(const TWindowStyle& style) override;
    void Draw() override;
    // Animations and typing; false (ends the updates) without a text sprite. Asks for a
    // frame only when an animation played or a character was typed.
    bool Update() override;

    // Replaces the text; the typewriter starts again from its first character. Asks for
    // a frame, as FitToText and SetScale do.
    void SetText(const TString& text);
    // Sizes the window to the whole text (rendered in full when the box fits the text),
    // keeping what the typewriter shows so far.
    void FitToText();
    void SetScale(float s);

    // The text with the line breaks the typewriter inserted.
    TString GetFullText() const { return TString(mFullText.c_str()); }
    // Bytes of the full text shown so far (past its length once all is shown).
    uint32_t GetShown() const { return mShown; }
    const std::shared_ptr<TextSprite>& GetSprite() const { return mSprite; }
    WidgetAnimations& GetAnimations() { return mAnimations; }

    // The updates since any text window last typed a character.
    static uint32_t GetSharedCounter() { return sUpdatesSinceTyped; }
    static void ResetSharedCounter() { sUpdatesSinceTyped = 0; }

private:
    void LoadText(const TWindowStyle& style);
    void LoadSound(const TWindowStyle& style);
    void TypeNext();
    // Whether the typewriter waits for its delay or has text still to show.
    bool IsTyping() const;
    void SkipMarkup(size_t& shown) const;
    void BreakBeforeLongWord(size_t& shown);
    // bytes, moved past the continuation bytes of a character it ends inside.
    size_t WholeCharacters(size_t bytes) const;
    // The first bytes of the full text, never part of a character.
    void ShowPrefix(size_t bytes);

    static uint32_t sUpdatesSinceTyped;

    std::shared_ptr<TextSprite> mSprite;
    WidgetAnimations mAnimations;
    bool mTypewriter = false;
    uint32_t mTypewriteEvery = 1;
    std::string mFullText;
    uint32_t mShown = 0;
    std::shared_ptr<TSound> mTypingSound;
    int32_t mTypewriteDelay = 0;
};

} // namespace YOLT::Core
