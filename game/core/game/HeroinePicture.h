#pragma once

// The heroine's picture in the player's colours: her animation sheet
// ("common/characters/jade/jade.xml") overwritten with a composition of her dress parts
// (legs, dress, detail, shoes; the variant the player chose of each, recoloured with the
// part's colour matrix of the progress record), her overlay laid in before the shoes,
// and the alpha channel of "common/characters/jade/jade_alpha.png". The overlay
// "level/customization/texture/jade_overlay_anim.png" fixes the composition's size;
// every part must have it. A missing part, overlay or mask leaves its step out; without
// the animation there is no picture at all. The pictures the composition is made of are
// let go of once it is made (no asset retainer keeps them); the animation stays with its
// holders. Main thread only.

#include <memory>

class TAnimatedTexture;

namespace YOLT::Core {

class GameUserData;

class HeroinePicture
{
public:
    static constexpr const char* kAnimation = "common/characters/jade/jade.xml";
    static constexpr const char* kOverlay = "level/customization/texture/jade_overlay_anim.png";
    static constexpr const char* kAlphaMask = "common/characters/jade/jade_alpha.png";

    // The composed picture, or null when the animation cannot be had (logged).
    static std::shared_ptr<TAnimatedTexture> Build(const GameUserData& userData);
};

} // namespace YOLT::Core
