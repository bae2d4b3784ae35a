/*
 * Builds one key frame from a script table. Flags and counts are read first, then the property
 * values, which go into a fixed array with a bit mask of which ids are set. Next comes the index,
 * where index 0 fills defaults for whatever the table left out, and last the eases. Each ease is
 * also recorded per property id as the first ease that drives it, so GetTween and AffectsProperty
 * answer from stored arrays instead of scanning the ease list.
 */
#include "game/core/anim/KeyFrame.h"

#include "engine/script/LuaBinder.h"
#include "engine/script/TLuaTable.h"
#include "game/core/anim/BezierEase.h"
#include "game/core/anim/CustomEase.h"
#include "game/core/anim/FunctionEase.h"
#include "game/core/anim/ListTables.h"
#include "game/core/anim/SimpleEase.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Core::Tweening {

namespace {

// What the reader finds for a property that is not given.
constexpr double kNotGiven = -99999;
// Values of -99998 or more are accepted; the -99999 default falls below this, so a missing key and
// an explicit value such as -99998.5 both count as not given.
constexpr double kNotGivenBelow = -99998;

struct PropertyKey
{
    int id;
    const char* key;
    float fallback; // the value at key frame 0 when not given
};

// Only the seven plain properties are read by key; the colour comes from its own sub-table, and
// the group targets never take a value of their own.
constexpr PropertyKey kProperties[] = {
    {kPropertyX, "x", 0.0f},           {kPropertyY, "y", 0.0f},
    {kPropertyScaleX, "scaleX", 1.0f}, {kPropertyScaleY, "scaleY", 1.0f},
    {kPropertySkewX, "skewX", 0.0f},   {kPropertySkewY, "skewY", 0.0f},
    {kPropertyAlpha, "alpha", 1.0f},
};

// Keeps ids inside mValues and inside the 32 bits of mSetMask; kPropertyAll is a target for eases,
// never a stored value.
bool IsProperty(int id)
{
    return id > kPropertyAll && id < kPropertyCount;
}

// The group target that also drives id, or -1.
int GroupOf(int id)
{
    switch (id) {
    case kPropertyX:
    case kPropertyY:
        return kPropertyPosition;
    case kPropertyScaleX:
    case kPropertyScaleY:
        return kPropertyScale;
    case kPropertySkewX:
    case kPropertySkewY:
        return kPropertySkew;
    default:
        return -1;
    }
}

// Whether tween drives property id: its target is id or the group holding id.
bool Drives(const Tween& tween, int id)
{
    const int group = GroupOf(id);
    // For example, an ease whose target is kPropertyPosition drives both x and y as well as the
    // position id itself.
    return tween.GetTarget() == id || (group != -1 && tween.GetTarget() == group);
}

std::unique_ptr<Tween> MakeTween(TLuaTable& entry)
{
    const TString type = entry.GetString("type");
    if (type == "SimpleEase")
        return std::make_unique<SimpleEase>(&entry);
    if (type == "CustomEase")
        return std::make_unique<CustomEase>(&entry);
    if (type == "BezierEase")
        return std::make_unique<BezierEase>(&entry);
    if (type == "FunctionEase")
        return std::make_unique<FunctionEase>(&entry);
    return nullptr;
}

uint32_t ReadCount(TLuaTable& table, const char* key)
{
    // Negative numbers are raised to 0 before the unsigned conversion, so "index = -3" reads as 0.
    return LuaBinding::ToInteger<uint32_t>(std::max(0.0, table.GetNumber(key, 0)));
}

} // namespace

KeyFrame::KeyFrame(TLuaTable* table)
{
    if (table == nullptr)
        return;
    mRotateDirection = LuaBinding::ToInteger<int32_t>(table->GetNumber("rotateDirection", 0));
    mRotateTimes = ReadCount(*table, "rotateTimes");
    mBlank = table->GetBool("blank", false);
    mBlendMode = LuaBinding::ToInteger<int32_t>(table->GetNumber("blendMode", 0));
    // Properties must be read before SetIndex, because SetIndex(0) fills only ids that are still
    // unset; reversing the order would overwrite the table's values with defaults.
    ReadProperties(*table);
    SetIndex(ReadCount(*table, "index"));
    ReadTweens(*table);
}

KeyFrame::~KeyFrame() = default;

void KeyFrame::ReadProperties(TLuaTable& table)
{
    for (const PropertyKey& property : kProperties) {
        const double value = table.GetNumber(property.key, kNotGiven);
        // isfinite also turns away NaN and infinities.
        if (value >= kNotGivenBelow && std::isfinite(value))
            SetValue(property.id, static_cast<float>(value));
    }
    if (std::unique_ptr<TLuaTable> color = table.GetTable("color")) {
        mColor = TColor(static_cast<float>(color->GetNumber("red", 1.0)),
                        static_cast<float>(color->GetNumber("green", 1.0)),
                        static_cast<float>(color->GetNumber("blue", 1.0)), 1.0f);
        // The stored 1 only marks the colour property as set for HasValue; the colour itself is
        // held in mColor.
        SetValue(kPropertyColor, 1.0f);
    }
}

void KeyFrame::ReadTweens(TLuaTable& table)
{
    std::unique_ptr<TLuaTable> tweens = table.GetTable("tweens");
    if (tweens == nullptr)
        return;
    // Non-table entries never reach the callback, and MakeTween answers null for an unknown
    // "type", which AddTween drops.
    ForEachListTable(*tweens, [this](TLuaTable& entry) {
        if (std::unique_ptr<Tween> tween = MakeTween(entry))
            AddTween(std::move(tween));
    });
}

void KeyFrame::SetValue(int id, float value)
{
    if (!IsProperty(id))
        return;
    mValues[static_cast<size_t>(id)] = value;
    mSetMask |= 1u << id;
}

void KeyFrame::SetIndex(uint32_t index)
{
    mIndex = index;
    // Only index 0 triggers defaults; changing the index later does not remove defaults already
    // filled.
    if (index == 0)
        SetDefaults();
}

void KeyFrame::SetDefaults()
{
    for (const PropertyKey& property : kProperties)
        if (!HasValue(property.id))
            SetValue(property.id, property.fallback);
    // The default white is used only when no "color" table was read.
    if (!HasValue(kPropertyColor)) {
        SetValue(kPropertyColor, 1.0f);
        mColor = TColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void KeyFrame::AddTween(std::unique_ptr<Tween> tween)
{
    if (tween == nullptr)
        return;
    mHasTargetAll = mHasTargetAll || tween->GetTarget() == kPropertyAll;
    // Id 0 is included; GroupOf(0) is -1, so its slot takes only eases whose target is 0.
    for (int id = 0; id < kPropertyCount; ++id) {
        const Tween*& first = mTweenFor[static_cast<size_t>(id)];
        // The first ease that drives an id keeps the slot; a later ease with the same target never
        // replaces it.
        if (first == nullptr && Drives(*tween, id))
            first = tween.get();
    }
    // The pointers stored in mTweenFor stay valid after the move, because moving a unique_ptr
    // leaves the pointed-to Tween where it is.
    mTweens.push_back(std::move(tween));
}

} // namespace YOLT::Core::Tweening
