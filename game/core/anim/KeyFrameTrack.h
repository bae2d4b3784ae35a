#pragma once

// A 2D motion over numbered frames (ticks): key frames (KeyFrame.h) fix properties at
// some frame numbers, and their eases fill in the frames between. The animator
// (Animator.h) shows one frame per tick; code may also build a track value by value
// (SetValue).
//
// Read from the script table key "keyframes", a list of key-frame tables; entries that
// are not tables, a second key frame of a frame number already present, and key frames
// whose "index" lies outside 0 ... kMaxFrames - 1 are left out (the last with a log line).
// Every track has a key frame 0: without "keyframes" (or when its list gives none) the
// track is that one key frame of defaults, and a list that starts later gets a key frame
// 0 of defaults before its first (with a log line), so frames before the first listed
// key frame show the defaults.
//
// Reading a property at a frame (GetValue): the current key frame for it is the latest
// one at or before the frame that matters for it (KeyFrame::AffectsProperty), or the
// first key frame. Its value (or, when it sets none, the value just before it) is the
// start; its ease for the property (or its ease of target 0) runs towards the next key
// frame that matters, over the frames between. Skew changes turn as rotateDirection
// says. A blank current key frame gives 0. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/foundation/math/TColor.h"
#include "game/core/anim/KeyFrame.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace YOLT::Core::Tweening {

class KeyFrameTrack
{
public:
    // The highest frame count a track may have: frames 0 ... kMaxFrames - 1 (more than
    // two hours of ticks).
    static constexpr int kMaxFrames = 1000000;

    // Reads "keyframes" from table (see the top); null gives the track of defaults.
    explicit KeyFrameTrack(TLuaTable* table = nullptr);
    ~KeyFrameTrack();
    KeyFrameTrack(const KeyFrameTrack&) = delete;
    KeyFrameTrack& operator=(const KeyFrameTrack&) = delete;

    // Takes frame in; false (and frame is deleted) when a key frame of its index exists
    // or its index is kMaxFrames or more.
    bool AddKeyFrame(std::unique_ptr<KeyFrame> frame);
    // 0 for an empty track, else the highest key frame index + 1.
    int GetDuration() const { return mDuration; }
    int GetKeyFrameCount() const { return static_cast<int>(mFrames.size()); }
    // The key frame at exactly index, or null.
    KeyFrame* GetKeyFrame(int index) const;
    // The key frame labelled label ("label" in its table), or null.
    const KeyFrame* FindLabel(const TString& label) const;

    // The key frame current at frame for property id (see the top); null for a frame
    // outside 0 ... duration - 1.
    const KeyFrame* GetCurrentKeyFrame(int frame, int id) const;
    // The first key frame after frame that matters for id; null when there is none or
    // frame lies beyond the track.
    const KeyFrame* GetNextKeyFrame(int frame, int id) const;
    // The property's value at frame; 0 beyond the track or while a blank key frame is
    // current.
    float GetValue(int frame, int id) const;
    // The colour at frame: the current key frame's colour, blended towards the next key
    // frame's by the ease of the colour (or of target 0); alpha 1. Null when the current
    // key frame has no colour. A blended colour stays valid until the next call.
    const TColor* GetColor(int frame);

    // Sets property id at frame, making the key frame there when missing. Frame 0 keeps
    // its defaults (nothing happens), as do frames outside 1 ... kMaxFrames - 1.
    void SetValue(int frame, int id, float value);

private:
    using TFrames = std::vector<std::unique_ptr<KeyFrame>>;

    // The frames and key frames GetValue passes through, held in place while few.
    class TChain
    {
    public:
        void Push(int frame, const KeyFrame* key)
        {
            if (mCount < kInPlace)
                mInPlace[mCount] = {frame, key};
            else
                mMore.push_back({frame, key});
            ++mCount;
        }
        bool IsEmpty() const { return mCount == 0; }
        size_t Size() const { return mCount; }
        int FrameAt(size_t i) const { return Link(i).frame; }
        const KeyFrame& KeyAt(size_t i) const { return *Link(i).key; }

    private:
        struct TLink
        {
            int frame;
            const KeyFrame* key;
        };
        static constexpr size_t kInPlace = 4;
        const TLink& Link(size_t i) const
        {
            return i < kInPlace ? mInPlace[i] : mMore[i - kInPlace];
        }

        TLink mInPlace[kInPlace];
        std::vector<TLink> mMore;
        size_t mCount = 0;
    };

    void ReadKeyFrames(TLuaTable& list);
    // The first key frame whose index is frame or more. The answer for the last frame
    // asked is kept: a frame shown reads every property at the same frame.
    TFrames::const_iterator LowerBound(int frame) const;
    // The value at frame from the current key frame current, the start value begin.
    float EaseFrom(int frame, const KeyFrame& current, float begin, int id) const;

    std::optional<TColor> mColorCache;
    TFrames mFrames; // ascending by index
    int mDuration = 0;
    std::map<TString, const KeyFrame*> mLabels;
    mutable int mLowerBoundFrame = -1; // LowerBound's last question, -1: none kept
    mutable size_t mLowerBound = 0;    // and its answer's position
};

} // namespace YOLT::Core::Tweening
