/*
 * Builds three kinds of sprites. CreateSpriteAnimator and LoadTextSpriteFont run a script file
 * through ScriptFile, then build an Animator from one of its global tables over a fresh
 * AnimatedTSprite. CreateNumberedSprite draws a number onto a copy of a picture. Both animator
 * builders reset the caller's animator before replacing the animated sprite it may point at.
 */
#include "game/core/graphics/SpriteBuilders.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/foundation/math/TRect.h"
#include "engine/graphics/TTexture.h"
#include "engine/graphics/sprite/TSprite.h"
#include "engine/graphics/text/TTextLayout.h"
#include "engine/script/TLuaTable.h"
#include "engine/script/TScript.h"
#include "game/core/activity/ActivitySupport.h"
#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/core/anim/KeyFrameTrack.h"
#include "game/core/graphics/TextSprite.h"

#include <algorithm>

namespace YOLT::Core {

using Tweening::AnimatedTSprite;
using Tweening::Animator;
using Tweening::KeyFrameTrack;

namespace {

// This is logged only when the script ran but lacked the table.
constexpr const char* kNoTableLog = "graphics: %s holds no table %s: a default animation";
constexpr const char* kNoPictureLog = "graphics: numbered sprite: no picture %s";
constexpr const char* kNumberFormat = "%i";
constexpr const char* kStartText = "%.2f";
constexpr float kNumberHeight = 0.8f;
// Centred across and down (TTextLayout's kCenter | kCenterVertical).
constexpr int kNumberAlignment = 5;
constexpr int kFontSize = 16;
constexpr int kDefaultBoxWidth = 50;
constexpr int kFontBoxWidth = 120;
constexpr int kBoxHeight = 20;

// The script file run in a state of its own, which lives as long as this.
class ScriptFile
{
public:
    // mScript is declared before mRan, so it is constructed before RunContentScript uses it in
    // this initialiser.
    explicit ScriptFile(const TString& file) : mRan(RunContentScript(mScript, file)) {}
    bool Ran() const { return mRan; }
    // Null when the file did not run or holds no such table; the table goes before the
    // state.
    std::unique_ptr<TLuaTable> Table(const TString& name)
    {
        return mRan ? mScript.GetGlobalTable(name) : nullptr;
    }

private:
    TScript mScript;
    bool mRan;
};

std::shared_ptr<TextSprite> MakeTextSprite(TLuaTable* font)
{
    if (font == nullptr) {
        std::shared_ptr<TextSprite> sprite =
            TextSprite::Create(0, kDefaultBoxWidth, kBoxHeight, nullptr, "");
        // In Fit mode the texture takes the text's own width, and the box width only sets the room
        // the layout starts with.
        sprite->SetSizeMode(TextSprite::SizeMode::Fit);
        sprite->SetFontSize(kFontSize);
        return sprite;
    }
    const TString face = font->GetString("font");
    std::shared_ptr<TextSprite> sprite =
        TextSprite::Create(0, kFontBoxWidth, kBoxHeight, face.CStr(), "");
    sprite->SetSizeMode(TextSprite::SizeMode::Fit);
    // The size is truncated to whole pixels, and TextSprite raises anything below 1 to 1.
    sprite->SetFontSize(static_cast<int>(font->GetNumber("size", kFontSize)));
    // Without a color table the sprite keeps the opaque black that TextSprite's constructor gives
    // the layout.
    if (std::unique_ptr<TLuaTable> colour = font->GetTable("color")) {
        sprite->SetColor(static_cast<float>(colour->GetNumber("R", 1.0)),
                         static_cast<float>(colour->GetNumber("G", 1.0)),
                         static_cast<float>(colour->GetNumber("B", 1.0)),
                         static_cast<float>(colour->GetNumber("A", 1.0)));
    }
    return sprite;
}

} // namespace

void CreateSpriteAnimator(std::shared_ptr<TSprite>& sprite,
                          std::unique_ptr<AnimatedTSprite>& animatedSprite,
                          std::unique_ptr<Animator>& animator, const TString& scriptFile,
                          const TString& tableName, const std::shared_ptr<TTexture>& texture,
                          float x, float y)
{
    // The old animator may point at the old animated sprite: it goes first.
    animator.reset();
    sprite = TSprite::Create(0, texture);
    sprite->SetPosition(TVec2(x, y));
    sprite->SetVisible(false);
    animatedSprite = std::make_unique<AnimatedTSprite>(sprite);
    ScriptFile script(scriptFile);
    if (std::unique_ptr<TLuaTable> table = script.Table(tableName)) {
        // The animator gets the animated sprite's raw pointer, so animatedSprite must outlive it.
        // That is why the next call resets animator first.
        animator = Animator::AnimatorFromTable(table.get(), animatedSprite.get());
        return;
    }
    // Ran tells a file that did not run apart from a file that lacks the table, and only the
    // second case is logged.
    if (script.Ran())
        TraceLog(kNoTableLog, scriptFile.CStr(), tableName.CStr());
    // The fallback plays a freshly made KeyFrameTrack over the same animated sprite, so callers
    // always receive an animator.
    animator = std::make_unique<Animator>(std::make_unique<KeyFrameTrack>(), animatedSprite.get());
}

std::shared_ptr<TSprite> CreateNumberedSprite(const TString& imageName, int number, float red,
                                              float green, float blue, float alpha)
{
    const std::shared_ptr<TTexture> picture = TTexture::Get(imageName);
    if (!picture) {
        TraceLog(kNoPictureLog, imageName.CStr());
        return nullptr;
    }
    const int width = picture->GetWidth();
    const int height = picture->GetHeight();
    // The number goes onto a new texture, so the picture that TTexture::Get returned is left
    // unchanged.
    std::shared_ptr<TTexture> copy = TTexture::Create(width, height, true);
    if (!copy) {
        TraceLog(kNoPictureLog, imageName.CStr());
        return nullptr;
    }
    picture->CopyTo(0, 0, nullptr, *copy);
    // Example: a picture 40 pixels high gives 0.8 × 40 = 32-pixel glyphs. The max with 0 keeps the
    // value non-negative before the unsigned cast.
    const auto fontSize = static_cast<unsigned int>(std::max(kNumberHeight * height, 0.0f));
    std::unique_ptr<TTextLayout> layout =
        CreateTextLayout(TString::Printf(kNumberFormat, number), width, height, kNumberAlignment,
                         kNumberFont, fontSize, TColor(red, green, blue, alpha));
    // Copy mode puts glyph pixels in place of the picture's pixels instead of blending them.
    layout->SetCopyMode();
    layout->DrawInRect(TRect(0, 0, width, height), 1.0f, 0, 1.0f, copy);
    return TSprite::Create(1, copy);
}

void LoadTextSpriteFont(std::shared_ptr<TextSprite>& textSprite,
                        std::unique_ptr<AnimatedTSprite>& animatedSprite,
                        std::unique_ptr<Animator>& animator, const TString& scriptFile,
                        const TString& tableName, float x)
{
    ScriptFile script(scriptFile);
    std::unique_ptr<TLuaTable> table = script.Table(tableName);
    // Without the animator table nothing changes, so the caller's current sprite and animator stay
    // usable.
    if (!table)
        return;
    // The font table is optional: when it is missing, MakeTextSprite falls back to the default
    // font at 16 pixels.
    std::unique_ptr<TLuaTable> font = script.Table(tableName + "Font");
    animator.reset();
    textSprite = MakeTextSprite(font.get());
    // This renders the empty text first. SetText then marks the sprite dirty again, so the next
    // visible Draw renders "0.00".
    textSprite->Render();
    textSprite->SetVisible(false);
    textSprite->SetText(TString::Printf(kStartText, 0.0));
    textSprite->SetPosition(TVec2(x, textSprite->GetPosition().y));
    animatedSprite = std::make_unique<AnimatedTSprite>(textSprite);
    animator = Animator::AnimatorFromTable(table.get(), animatedSprite.get());
}

} // namespace YOLT::Core
