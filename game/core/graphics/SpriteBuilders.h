#pragma once

// Sprites that many game classes build the same way: a picture with a key-frame
// animator read from a script file, a picture with a number written across it, and a
// floating text (money, scores) with its animator and font read from a script file.
//
// The script files run in a fresh script state of their own, discarded afterwards; their
// global tables are animator tables (Animator.h). Main thread only.

#include "engine/foundation/core/TString.h"

#include <memory>

class TSprite;
class TTexture;

namespace YOLT::Core {

namespace Tweening {
class AnimatedTSprite;
class Animator;
} // namespace Tweening

class TextSprite;

// The font of numbered sprites' numbers.
inline constexpr const char* kNumberFont = "fonts/arial.mvec";

// sprite: a new sprite (layer 0) showing texture at (x, y), hidden; animatedSprite: the
// animated object over it; animator: built from the global table tableName of
// scriptFile for animatedSprite. Without the file, or without the table in it (logged),
// animator plays a track of one default key frame.
void CreateSpriteAnimator(std::shared_ptr<TSprite>& sprite,
                          std::unique_ptr<Tweening::AnimatedTSprite>& animatedSprite,
                          std::unique_ptr<Tweening::Animator>& animator, const TString& scriptFile,
                          const TString& tableName, const std::shared_ptr<TTexture>& texture,
                          float x, float y);

// A new sprite (layer 1) showing a copy of the picture imageName (with alpha) with number
// written over the whole of it, centred both ways, in kNumberFont at 0.8 of the
// picture's height, in the colour (red, green, blue, alpha; 0 to 1); the glyphs replace
// the picture's pixels. Null, with a log line, when the picture cannot be loaded.
std::shared_ptr<TSprite> CreateNumberedSprite(const TString& imageName, int number, float red,
                                              float green, float blue, float alpha);

// When scriptFile holds the global table tableName (T): textSprite is a new text sprite
// (layer 0) fitted to its text, rendered, hidden, showing "0.00" at x; its font comes
// from the global table T.."Font" ({font =, size =, color = {R =, G =, B =, A =}}, each
// channel 1 by default; a missing size is 16), else the built-in font at 16 pixels;
// animatedSprite is the animated object over it and animator is built from T for it.
// Without the file or the table the three are left as they are.
void LoadTextSpriteFont(std::shared_ptr<TextSprite>& textSprite,
                        std::unique_ptr<Tweening::AnimatedTSprite>& animatedSprite,
                        std::unique_ptr<Tweening::Animator>& animator, const TString& scriptFile,
                        const TString& tableName, float x);

} // namespace YOLT::Core
