#pragma once

// Eases (tweens) turn the time elapsed in a transition into the value of one animated
// property: given the time t, the value at the start b, the total change c and the
// duration d, GetValue answers the value at t. Key frames (KeyFrame.h) attach eases to
// the properties they animate, addressed by the ids below; the activity clock and the
// animated progress bar drive a FunctionEase directly.
//
// The kinds: SimpleEase (one blend between linear, ease-in and ease-out), BezierEase and
// CustomEase (chains of cubic Bézier segments, CubicBezierSegment.h) and FunctionEase
// (one of the named easing functions of EaseFunctionRegistry). Each is built from a
// script table; every key is optional. Single-precision arithmetic; main thread only.

class TLuaTable;

namespace YOLT::Core::Tweening {

// The animated properties of a key frame. Ids 0, 3, 4 and 7 name groups and are only
// ease targets: an ease with target 3 drives x and y, 4 both scales, 7 both skews, and 0
// every property (colour included).
enum PropertyId : int
{
    kPropertyAll = 0,
    kPropertyX = 1,
    kPropertyY = 2,
    kPropertyPosition = 3,
    kPropertyScale = 4,
    kPropertyScaleX = 5,
    kPropertyScaleY = 6,
    kPropertySkew = 7,
    kPropertySkewX = 8,
    kPropertySkewY = 9,
    kPropertyAlpha = 10,
    kPropertyColor = 11,
    kPropertyCount = 12,
};

class Tween
{
public:
    virtual ~Tween() = default;

    // The property id the ease drives (PropertyId; any integer read from a table).
    int GetTarget() const { return mTarget; }
    void SetTarget(int target) { mTarget = target; }

    // The value at time of a transition from begin by change over duration. Pure.
    virtual float GetValue(float time, float begin, float change, float duration) const = 0;

protected:
    Tween() = default;
    // Reads "target" (a number, its integer part; default 0) from table when there is one.
    explicit Tween(TLuaTable* table);

private:
    int mTarget = 0;
};

} // namespace YOLT::Core::Tweening
