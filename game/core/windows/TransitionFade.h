#pragma once

// The photograph of the old screen, drawn from the top-left corner, fading out: its
// alpha falls by kStep a step from 1 and the fade is done at kDoneAlpha or below, so it
// takes 24 steps.

#include "game/core/windows/Transition.h"

class TSprite;

namespace YOLT::Core {

class TransitionFade final : public Transition
{
public:
    static constexpr float kStep = 0.04f;
    static constexpr float kDoneAlpha = 0.05f;

    using Transition::Transition;

    bool Begin(std::shared_ptr<TTexture> snapshot) override;
    // Nothing before Begin.
    void Draw(const DrawState& state) override;
    bool Step() override;
    // Done before Begin as well: there is nothing to fade.
    bool IsDone() override;
    float GetAlpha() const;

private:
    std::shared_ptr<TSprite> mSprite;
};

} // namespace YOLT::Core
