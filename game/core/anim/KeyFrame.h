#pragma once

// One key frame of a key-frame track (KeyFrameTrack.h): at its frame number it fixes some
// of the animated properties (PropertyId, Tween.h), and its eases fill in the frames up
// to the next key frame that sets them. A property counts as set when the key frame
// holds a value for it; key frame 0 holds every property (the defaults below fill what
// its table leaves out).
//
// Script table keys (every one optional):
//   "index"            frame number (integer part; default 0)
//   "x", "y"           offsets (default at frame 0: 0)
//   "scaleX", "scaleY" scale factors (1)
//   "skewX", "skewY"   skew angles in degrees (0)
//   "alpha"            alpha factor (1)
//   "color"            {red =, green =, blue =}, each 0 ... 1 (default 1; alpha 1); sets
//                      the colour property (id 11) to 1. Frame 0 defaults to white.
//   "blank"            true: the picture is hidden while this key frame is current
//   "blendMode"        blend mode number handed to the picture (default 0)
//   "rotateDirection"  towards the next key frame: 0 the shortest way, 1 increasing
//                      angles, any other value decreasing angles
//   "rotateTimes"      extra whole turns towards the next key frame
//   "tweens"           list of ease tables whose "type" is "SimpleEase", "CustomEase",
//                      "BezierEase" or "FunctionEase"; other entries are skipped
// A property value below -99998, or one that is not finite, counts as not given.

#include "engine/foundation/math/TColor.h"
#include "game/core/anim/Tween.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace YOLT::Core::Tweening {

class KeyFrame
{
public:
    // Reads table (see the top); null makes an empty key frame at index 0 (no defaults).
    explicit KeyFrame(TLuaTable* table = nullptr);
    ~KeyFrame();
    KeyFrame(const KeyFrame&) = delete;
    KeyFrame& operator=(const KeyFrame&) = delete;

    // The property's value, 0 when it is not set here. Ids outside 1 ... 11 are never set.
    float GetValue(int id) const { return HasValue(id) ? mValues[static_cast<size_t>(id)] : 0.0f; }
    bool HasValue(int id) const
    {
        return id > kPropertyAll && id < kPropertyCount && (mSetMask & (1u << id)) != 0;
    }
    void SetValue(int id, float value);

    uint32_t GetIndex() const { return mIndex; }
    // Stores the frame number; index 0 also fills the defaults (SetDefaults).
    void SetIndex(uint32_t index);
    // Sets every property of ids 1, 2, 5, 6, 8, 9, 10 and 11 that is not set to its
    // default; the colour property set this way also makes the colour white.
    void SetDefaults();

    // The first ease in list order that drives id: its target is id, or the group
    // holding id (3 for x and y, 4 for the scales, 7 for the skews). Target 0 eases
    // answer only GetTween(0). Null for an id outside 0 ... 11.
    const Tween* GetTween(int id) const
    {
        return id >= 0 && id < kPropertyCount ? mTweenFor[static_cast<size_t>(id)] : nullptr;
    }
    void AddTween(std::unique_ptr<Tween> tween);
    // Whether this key frame matters for id: id is 0, the property is set, the key frame
    // is blank, one of its eases has target 0, or id is the colour and it has one.
    bool AffectsProperty(int id) const
    {
        return id == kPropertyAll || HasValue(id) || mBlank || mHasTargetAll ||
               (id == kPropertyColor && mColor.has_value());
    }

    bool IsBlank() const { return mBlank; }
    void SetBlank(bool blank) { mBlank = blank; }
    uint32_t GetRotateTimes() const { return mRotateTimes; }
    void SetRotateTimes(uint32_t times) { mRotateTimes = times; }
    int32_t GetRotateDirection() const { return mRotateDirection; }
    void SetRotateDirection(int32_t direction) { mRotateDirection = direction; }
    int32_t GetBlendMode() const { return mBlendMode; }
    // The colour, or null when the key frame has none.
    const TColor* GetColor() const { return mColor ? &*mColor : nullptr; }

private:
    void ReadProperties(TLuaTable& table);
    void ReadTweens(TLuaTable& table);

    // What reading a value touches comes first.
    uint32_t mIndex = 0;
    uint32_t mSetMask = 0; // bit id: the property is set
    bool mBlank = false;
    bool mHasTargetAll = false; // one of the eases has target 0
    std::array<float, kPropertyCount> mValues{};
    // Per property id, GetTween's answer, kept as eases are added.
    std::array<const Tween*, kPropertyCount> mTweenFor{};
    uint32_t mRotateTimes = 0;
    int32_t mRotateDirection = 0;
    int32_t mBlendMode = 0;
    std::optional<TColor> mColor;
    std::vector<std::unique_ptr<Tween>> mTweens;
};

} // namespace YOLT::Core::Tweening
