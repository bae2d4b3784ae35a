#pragma once

// One icon of the mentor's command: the product it asks for, its dark picture with the
// animator that brings it in, and its lit picture (shown once the product is caught).
// Both pictures are children of the mentor's sprite; the item owns the animator and
// the animated object it moves. Main thread only.

#include "game/core/anim/AnimatedTSprite.h"
#include "game/core/anim/Animator.h"
#include "game/minigames/sandalwood/ProductId.h"

#include <memory>

class TSprite;

namespace YOLT::SandalwoodMinigame {

struct CommandItem
{
    ProductId id;
    std::shared_ptr<TSprite> darkPicture;
    std::unique_ptr<Core::Tweening::AnimatedTSprite> darkObject;
    std::unique_ptr<Core::Tweening::Animator> enterAnimator;
    std::shared_ptr<TSprite> litPicture;
    // Its enter animation was started.
    bool enterStarted = false;
};

} // namespace YOLT::SandalwoodMinigame
