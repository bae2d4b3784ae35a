#pragma once

// A picture an Animator can play a key-frame track on: its transform, visibility, alpha,
// tint and blend mode, and its bounds in its own coordinates. AnimatedTSprite serves it
// over an engine sprite; game widgets serve it over their own pictures.

#include "engine/foundation/math/TColor.h"
#include "engine/foundation/math/TMat3.h"
#include "engine/foundation/math/TRect.h"

namespace YOLT::Core::Tweening {

class AnimatedObject
{
public:
    virtual ~AnimatedObject() = default;

    virtual TMat3 GetMatrix() const = 0;
    virtual void SetMatrix(const TMat3& matrix) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual TColor GetTint() const = 0;
    // False when the picture cannot be tinted.
    virtual bool SetTint(const TColor& tint) = 0;
    // The blend mode number (TBlendMode's numbers; -1: the parent's).
    virtual int GetBlendMode() const = 0;
    // False when the picture cannot take the mode.
    virtual bool SetBlendMode(int mode) = 0;
    // The picture's box in its own coordinates (an identity transform).
    virtual TRect GetBounds() = 0;
};

} // namespace YOLT::Core::Tweening
