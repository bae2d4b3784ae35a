/*
 * Builds a text window from its style and, on each update, advances its animations and a
 * typewriter that reveals the full text one prefix at a time. Init loads and renders the text
 * before sizing the window, so a zero window size can fall back to the rendered text. TypeNext
 * moves the shown byte count past markup tags and UTF-8 continuation bytes. It may also insert a
 * line break before a word that would wrap, then shows that prefix. The pace counter is static, so
 * every instance shares it.
 */
#include "game/core/widgets/YoltText.h"

#include "engine/graphics/DrawState.h"
#include "engine/graphics/TDraw2dScope.h"
#include "engine/sound/TSound.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TWindowManagerHost.h"
#include "engine/ui/window/TWindowServices.h"
#include "engine/ui/window/TWindowStyle.h"
#include "game/core/display/WindowPlacement.h"
#include "game/core/graphics/TextSprite.h"
#include "game/core/widgets/WidgetStyle.h"

#include <algorithm>

namespace YOLT::Core {

namespace {

// The sprite's layer and its first box size; the box is set again from "w" and "h" once the text
// is loaded.
constexpr int kTextLayer = 10;
constexpr int kTextStartBox = 100;
// Inserted before a word that would wrap; its length constant must match these four characters,
// since the shown count is moved by it.
constexpr const char* kLineBreak = "<br>";
constexpr size_t kLineBreakLength = 4;

// Characters that end a word: whitespace and the two markup delimiters; typing them plays no
// sound.
bool IsBreak(char c)
{
    return c == '\t' || c == '\n' || c == ' ' || c == '<' || c == '>';
}

// UTF-8 continuation bytes have the form 10xxxxxx, so masking the top two bits and comparing with
// 0x80 finds them.
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// One counter for every instance, reset by whichever window types a character.
uint32_t YoltText::sUpdatesSinceTyped = 0;

YoltText::YoltText() = default;
YoltText::~YoltText() = default;

void YoltText::Init(const TWindowStyle& style)
{
    TWindow::Init(style);
    LoadText(style);
    mAnimations.Load(style, mSprite, GetName().CStr());
    StartAnim(WidgetAnimations::ReadPeriod(style), true, true, false);
    const double scale = style.GetNumber("scale", 1.0);
    if (scale != 1.0)
        SetScale(static_cast<float>(scale));
    // A zero size takes the rendered sprite's, so LoadText must run before this.
    int width = style.GetInt("windowWidth", 0);
    int height = style.GetInt("windowHeight", 0);
    if (width == 0)
        width = mSprite->GetWidth();
    if (height == 0)
        height = mSprite->GetHeight();
    SetSize(width, height);
    mAnimations.StartEnter();
    LoadSound(style);
    PlaceWindowFromTable(this, style);
}

void YoltText::LoadText(const TWindowStyle& style)
{
    const WidgetFont font = ReadWidgetFont(style);
    mSprite = TextSprite::Create(kTextLayer, kTextStartBox, kTextStartBox, font.name.CStr(),
                                 TString(), style.GetInt("flags", 0));
    mTypewriter = style.GetBool("typewriter", false);
    // Clamped to at least 1, so a zero or negative style value types on every update.
    mTypewriteEvery = static_cast<uint32_t>(std::max(1, style.GetInt("typewriteEvery", 1)));
    mTypewriteDelay = style.GetInt("typewriteDelay", 0);
    mSprite->SetAlpha(static_cast<float>(style.GetNumber("alpha", 1.0)));
    mSprite->SetFontSize(font.size);
    mSprite->SetColor(font.colour.r, font.colour.g, font.colour.b, font.colour.a);
    const TString label = style.GetString("label", TString());
    if (label.Length() > 0)
        SetText(ResolveLabel(label));
    const int width = style.GetInt("w", 0);
    const int height = style.GetInt("h", 0);
    mSprite->SetBoxSize(width, height);
    // With either side 0 the box fits the text; the full text is set so the render measures all of
    // it, even for a typewriter whose shown text SetText has just emptied.
    if (width == 0 || height == 0) {
        mSprite->SetSizeMode(TextSprite::SizeMode::Fit);
        if (width == 0)
            mSprite->SetWrap(false);
        mSprite->SetText(mFullText.c_str());
    }
    mSprite->Render();
    // After the full text was measured, the typewriter starts from nothing.
    if (mTypewriter)
        mSprite->SetText(TString());
    if (std::unique_ptr<TLuaTable> placement = style.GetTable("positionMatrix")) {
        mAnimations.GetPlacement() = ReadPlacementMatrix(*placement);
        mSprite->SetMatrix(mAnimations.GetPlacement());
    }
}

void YoltText::LoadSound(const TWindowStyle& style)
{
    const TString name = style.GetString("typewriteSound", TString());
    TWindowManager* manager = GetWindowManager();
    // Without a name or a window manager the typing sound stays null and typing is silent.
    if (name.Length() == 0 || manager == nullptr)
        return;
    mTypingSound = TSound::Get(manager->GetHost().GetAssetManager(), name, true, -1);
}

void YoltText::SetText(const TString& text)
{
    if (!mSprite)
        return;
    mFullText = text.CStr();
    if (mTypewriter) {
        // The reveal restarts from byte 0 with an empty sprite, and TypeNext rebuilds it.
        mShown = 0;
        mSprite->SetText(TString());
        mAnimations.Wake(*this);
    } else {
        mSprite->SetText(text);
    }
    InvalidateWindows();
}

void YoltText::FitToText()
{
    if (!mSprite)
        return;
    // Measuring puts the full text into the sprite, so the typewriter's partial text is saved here
    // and restored after sizing.
    const TString partial = mSprite->GetText();
    if (mSprite->GetSizeMode() == TextSprite::SizeMode::Fit) {
        mSprite->SetText(mFullText.c_str());
        mSprite->MarkDirty();
        mSprite->Render();
    }
    SetSize(mSprite->GetWidth(), mSprite->GetHeight());
    if (mTypewriter)
        mSprite->SetText(partial);
    InvalidateWindows();
}

void YoltText::SetScale(float s)
{
    mAnimations.SetScale(s);
    InvalidateWindows();
}

void YoltText::Draw()
{
    if (!mSprite)
        return;
    TDraw2dScope scope;
    if (scope.HasBegun())
        mSprite->Draw(DrawState());
}

bool YoltText::Update()
{
    if (!mSprite)
        return false;
    const bool moved = mAnimations.Update();
    // The delay counts down once per update before any character is typed.
    if (mTypewriteDelay != 0)
        --mTypewriteDelay;
    const uint32_t shown = mShown;
    TypeNext();
    if (moved || mShown != shown)
        InvalidateWindows();
    mAnimations.Pace(*this, mAnimations.IsBusy() || IsTyping());
    return true;
}

bool YoltText::IsTyping() const
{
    return mTypewriteDelay != 0 || (mTypewriter && mShown < mFullText.size());
}

void YoltText::TypeNext()
{
    size_t shown = mShown;
    // mShown passes the text's size only after the last step, which stops later calls.
    if (mFullText.empty() || mTypewriteDelay != 0 || !mTypewriter || shown > mFullText.size())
        return;
    // With typewriteEvery 3, two updates return early and the third types, resetting the counter
    // for every window.
    if (++sUpdatesSinceTyped < mTypewriteEvery)
        return;
    sUpdatesSinceTyped = 0;
    ++shown;
    SkipMarkup(shown);
    if (shown <= mFullText.size())
        BreakBeforeLongWord(shown);
    shown = WholeCharacters(shown);
    mShown = static_cast<uint32_t>(shown);
    // For a 5-byte text, the call after all 5 bytes are shown sets mShown to 6 and shows the full
    // text.
    if (shown > mFullText.size()) {
        mSprite->SetText(mFullText.c_str());
        return;
    }
    ShowPrefix(shown);
    // The newest byte decides; a break character is silent.
    if (mTypingSound && !IsBreak(mFullText[shown - 1]))
        mTypingSound->Play(false);
}

void YoltText::SkipMarkup(size_t& shown) const
{
    const size_t length = mFullText.size();
    // While the newest byte opens a tag, shown moves to one past its ">", so "<b>x" goes from
    // nothing to all four bytes in one step; an unclosed tag runs past the end.
    while (shown <= length && mFullText[shown - 1] == '<') {
        while (shown <= length && mFullText[shown - 1] != '>')
            ++shown;
        ++shown;
    }
}

void YoltText::BreakBeforeLongWord(size_t& shown)
{
    // Acts only when the newest byte starts a word: the byte before it is a break character and it
    // is not.
    if (shown < 2 || !IsBreak(mFullText[shown - 2]) || IsBreak(mFullText[shown - 1]))
        return;
    ShowPrefix(shown);
    // The line count is taken before the word and again with the whole word plus the byte after
    // it.
    const int lines = std::max(1, mSprite->GetLineCount());
    size_t end = shown;
    while (end < mFullText.size() && !IsBreak(mFullText[end]))
        ++end;
    ShowPrefix(std::min(end + 1, mFullText.size()));
    // The last word, with no break after it, is left alone, as is a word that adds no line.
    if (end >= mFullText.size() || mSprite->GetLineCount() <= lines)
        return;
    // Inserting at shown - 1 puts "<br>" before the word's first byte; adding four keeps shown
    // ending on that same byte, so the break and the letter appear together.
    mFullText.insert(shown - 1, kLineBreak);
    shown += kLineBreakLength;
    SkipMarkup(shown);
}

size_t YoltText::WholeCharacters(size_t bytes) const
{
    // A count ending inside a multi-byte character grows to its end: for a leading two-byte "é", 1
    // becomes 2.
    while (bytes < mFullText.size() && IsContinuationByte(mFullText[bytes]))
        ++bytes;
    return bytes;
}

void YoltText::ShowPrefix(size_t bytes)
{
    mSprite->SetText(TString(mFullText.substr(0, WholeCharacters(bytes)).c_str()));
}

} // namespace YOLT::Core
