/*
 * Keeps key frames in a vector sorted by index, together with a label map and a one-entry cache of
 * the last lower-bound search. A value is found by locating the current key frame for a property,
 * walking back through key frames that set no value to find a start, and then applying each key
 * frame's ease forwards. Colours are blended between the current and next key frames by an ease
 * run from 0 to 1 over the frames between them. AddKeyFrame keeps the order, recomputes the
 * duration and drops the cache.
 */
#include "game/core/anim/KeyFrameTrack.h"

#include "engine/foundation/core/DebugLog.h"
#include "engine/script/TLuaTable.h"
#include "game/core/anim/ListTables.h"

#include <algorithm>
#include <cmath>

namespace YOLT::Core::Tweening {

namespace {

// The change of an angle towards the next key frame, turned as direction says: 0 the
// shortest way, 1 towards increasing angles, anything else towards decreasing ones, with
// times extra whole turns.
float TurnChange(float change, int32_t direction, uint32_t times)
{
    // fmod keeps the sign of its input: 370 becomes 10, while 350 becomes 350 and then -10. -540
    // becomes -180, which stays because it is not below -180.
    if (direction == 0) {
        change = std::fmod(change, 360.0f);
        if (change > 180)
            change -= 360;
        else if (change < -180)
            change += 360;
        return change;
    }
    const float turns = static_cast<float>(times) * 360.0f;
    if (direction == 1) {
        // A negative change is moved into (0, 360]: -90 becomes 270, and -360 becomes 360. A
        // positive change is left as it is, so 400 stays 400. With times 2, 270 turns into 990.
        if (change < 0)
            change = std::fmod(change, 360.0f) + 360;
        return change + turns;
    }
    // This is the mirror image: 90 becomes -270, and the extra turns are subtracted.
    if (change > 0)
        change = std::fmod(change, 360.0f) - 360;
    return change - turns;
}

bool IsAngle(int id)
{
    return id == kPropertySkew || id == kPropertySkewX || id == kPropertySkewY;
}

float Blend(float from, float to, float e)
{
    // Eases such as Back and Elastic pass beyond 1; from 0 to 1 with e = 1.2 the sum is 1.2, which
    // the clamp brings back to 1.
    return std::clamp(from * (1 - e) + to * e, 0.0f, 1.0f);
}

} // namespace

KeyFrameTrack::KeyFrameTrack(TLuaTable* table)
{
    if (table != nullptr)
        if (std::unique_ptr<TLuaTable> list = table->GetTable("keyframes"))
            ReadKeyFrames(*list);
    // Frame 0 must always have a key frame: GetCurrentKeyFrame falls back to the front one, and
    // GetValue's backward walk ends there.
    if (mFrames.empty() || mFrames.front()->GetIndex() != 0) {
        if (!mFrames.empty())
            TraceLog("WARNING: anim: key frames start at frame %u; frame 0 shows the defaults",
                     mFrames.front()->GetIndex());
        auto defaults = std::make_unique<KeyFrame>();
        defaults->SetIndex(0);
        AddKeyFrame(std::move(defaults));
    }
}

KeyFrameTrack::~KeyFrameTrack() = default;

void KeyFrameTrack::ReadKeyFrames(TLuaTable& list)
{
    ForEachListTable(list, [this](TLuaTable& entry) {
        const double index = entry.GetNumber("index", 0);
        // The negated test also rejects NaN. A value such as -0.5 passes and reads as index 0 in
        // KeyFrame, because ReadCount raises negatives to 0.
        if (!(index > -1 && index < kMaxFrames)) {
            TraceLog("ERROR: anim: key frame index %g is outside 0 ... %d; left out", index,
                     kMaxFrames - 1);
            return;
        }
        auto frame = std::make_unique<KeyFrame>(&entry);
        const KeyFrame* added = frame.get();
        // A duplicate index returns here, so a label on a rejected key frame is never recorded.
        if (!AddKeyFrame(std::move(frame)))
            return;
        const TString label = entry.GetString("label");
        if (label.Length() > 0)
            mLabels[label] = added;
    });
}

bool KeyFrameTrack::AddKeyFrame(std::unique_ptr<KeyFrame> frame)
{
    // Checked again here because code can call AddKeyFrame directly.
    if (frame == nullptr || frame->GetIndex() >= static_cast<uint32_t>(kMaxFrames))
        return false;
    const int index = static_cast<int>(frame->GetIndex());
    const auto at = LowerBound(index);
    if (at != mFrames.end() && static_cast<int>((*at)->GetIndex()) == index)
        return false;
    mFrames.insert(at, std::move(frame));
    // The vector is sorted, so its last key frame has the highest index.
    mDuration = static_cast<int>(mFrames.back()->GetIndex()) + 1;
    // Inserting shifts positions, so the cached position could now point at the wrong key frame.
    mLowerBoundFrame = -1;
    return true;
}

KeyFrameTrack::TFrames::const_iterator KeyFrameTrack::LowerBound(int frame) const
{
    if (frame == mLowerBoundFrame)
        return mFrames.begin() + static_cast<ptrdiff_t>(mLowerBound);
    const auto found = std::lower_bound(mFrames.begin(), mFrames.end(), frame,
                                        [](const std::unique_ptr<KeyFrame>& key, int value) {
                                            return static_cast<int>(key->GetIndex()) < value;
                                        });
    mLowerBoundFrame = frame;
    mLowerBound = static_cast<size_t>(found - mFrames.begin());
    return found;
}

KeyFrame* KeyFrameTrack::GetKeyFrame(int index) const
{
    const auto at = LowerBound(index);
    return at != mFrames.end() && static_cast<int>((*at)->GetIndex()) == index ? at->get()
                                                                               : nullptr;
}

const KeyFrame* KeyFrameTrack::FindLabel(const TString& label) const
{
    const auto found = mLabels.find(label);
    return found == mLabels.end() ? nullptr : found->second;
}

const KeyFrame* KeyFrameTrack::GetCurrentKeyFrame(int frame, int id) const
{
    // Because frame is at most the last index, LowerBound below never answers end.
    if (frame < 0 || frame > GetDuration() - 1)
        return nullptr;
    auto at = LowerBound(frame);
    // Key frame 0 always exists, so reaching begin means frame is 0; key frame 0 is returned
    // whether or not it matters for id.
    if (at == mFrames.begin())
        return at->get();
    if (static_cast<int>((*at)->GetIndex()) == frame && (*at)->AffectsProperty(id))
        return at->get();
    // The walk stops before begin; when nothing between matters, key frame 0 is the fallback.
    while (--at != mFrames.begin())
        if ((*at)->AffectsProperty(id))
            return at->get();
    return mFrames.front().get();
}

const KeyFrame* KeyFrameTrack::GetNextKeyFrame(int frame, int id) const
{
    if (frame > GetDuration() - 1)
        return nullptr;
    auto at = LowerBound(frame);
    // Skips a key frame at exactly frame, since only key frames after it count.
    if (at != mFrames.end() && static_cast<int>((*at)->GetIndex()) == frame)
        ++at;
    for (; at != mFrames.end(); ++at)
        if ((*at)->AffectsProperty(id))
            return at->get();
    return nullptr;
}

float KeyFrameTrack::GetValue(int frame, int id) const
{
    // A current key frame that does not set the property starts from the value just
    // before it, which may come from an earlier key frame in turn: collect that chain
    // (short: each link is a key frame with an ease of target 0), then ease forwards
    // along it.
    TChain chain;
    float begin = 0.0f;
    for (;;) {
        const KeyFrame* current = GetCurrentKeyFrame(frame, id);
        // A blank key frame after the first link gives the chain a start of 0 and still eases the
        // links already collected.
        if (current == nullptr || current->IsBlank()) {
            if (chain.IsEmpty())
                return 0.0f;
            begin = 0.0f;
            break;
        }
        chain.Push(frame, current);
        if (current->HasValue(id)) {
            begin = current->GetValue(id);
            break;
        }
        // Key frame 0 without a value for id, for example a group id that defaults never set, ends
        // the walk with begin 0.
        if (current->GetIndex() == 0)
            break;
        frame = static_cast<int>(current->GetIndex()) - 1;
    }
    // Worked through: key frame 0 has x = 10, key frame 5 has only a target-0 ease, and key frame
    // 10 has x = 30. At frame 7 the chain is (7, key frame 5) then (4, key frame 0). Key frame 0
    // gives 10, and key frame 5's ease runs from 10 with a change of 20, at t = 2 over d = 5.
    for (size_t i = chain.Size(); i-- > 0;)
        begin = EaseFrom(chain.FrameAt(i), chain.KeyAt(i), begin, id);
    return begin;
}

float KeyFrameTrack::EaseFrom(int frame, const KeyFrame& current, float begin, int id) const
{
    const int start = static_cast<int>(current.GetIndex());
    if (frame == start)
        return begin;
    const Tween* ease = current.GetTween(id);
    if (ease == nullptr)
        ease = current.GetTween(kPropertyAll);
    if (ease == nullptr)
        return begin;
    // A target-0 ease runs to the next key frame that matters for anything, because id 0 always
    // matters; a property ease runs to the next key frame that matters for id.
    const KeyFrame* next = GetNextKeyFrame(frame, ease->GetTarget() != kPropertyAll ? id : 0);
    if (next == nullptr || next->IsBlank())
        return begin;
    // When the next key frame sets no value, the change is 0 and the value holds, except that
    // TurnChange can still add whole turns for skews.
    float change = (next->HasValue(id) ? next->GetValue(id) : begin) - begin;
    if (IsAngle(id))
        change = TurnChange(change, current.GetRotateDirection(), current.GetRotateTimes());
    // For a start of 5, a next key frame at 10 and frame 7, this gives t = 2 and d = 5.
    return ease->GetValue(static_cast<float>(frame - start), begin, change,
                          static_cast<float>(static_cast<int>(next->GetIndex()) - start));
}

const TColor* KeyFrameTrack::GetColor(int frame)
{
    // Cleared on every call, so a blended pointer from an earlier call stops being valid.
    mColorCache.reset();
    const KeyFrame* current = GetCurrentKeyFrame(frame, kPropertyColor);
    if (current == nullptr || current->GetColor() == nullptr)
        return nullptr;
    const Tween* ease = current->GetTween(kPropertyColor);
    if (ease == nullptr)
        ease = current->GetTween(kPropertyAll);
    const int start = static_cast<int>(current->GetIndex());
    if (frame == start || ease == nullptr)
        return current->GetColor();
    const KeyFrame* next = GetNextKeyFrame(frame, kPropertyColor);
    if (next == nullptr || next->GetColor() == nullptr)
        return current->GetColor();
    // The ease runs from 0 to 1 to give a blend factor; at e = 0.5, each channel lies midway
    // between the two colours.
    const float e = ease->GetValue(static_cast<float>(frame - start), 0.0f, 1.0f,
                                   static_cast<float>(static_cast<int>(next->GetIndex()) - start));
    const TColor& from = *current->GetColor();
    const TColor& to = *next->GetColor();
    mColorCache =
        TColor(Blend(from.r, to.r, e), Blend(from.g, to.g, e), Blend(from.b, to.b, e), 1.0f);
    return &*mColorCache;
}

void KeyFrameTrack::SetValue(int frame, int id, float value)
{
    // Frame 0 always holds its defaults, so it is left unchanged.
    if (frame <= 0 || frame >= kMaxFrames)
        return;
    KeyFrame* key = GetKeyFrame(frame);
    if (key == nullptr) {
        auto made = std::make_unique<KeyFrame>();
        made->SetIndex(static_cast<uint32_t>(frame));
        key = made.get();
        // This call cannot fail: no key frame exists at frame, and frame is below kMaxFrames. The
        // key pointer stays valid after ownership passes to the vector.
        AddKeyFrame(std::move(made));
    }
    key->SetValue(id, value);
}

} // namespace YOLT::Core::Tweening
