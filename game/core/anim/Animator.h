#pragma once

// Plays a key-frame track (KeyFrameTrack.h) on a picture (AnimatedObject.h): each Tick
// while playing shows the next frame, setting the picture's matrix, alpha, tint, blend
// mode and visibility from the track. The track's values are relative to the picture as
// the animator captured it (SetTarget, RecaptureTarget): offsets x and y (mapped through
// the position matrix) are added to its position, scales and alpha multiply its own,
// skews add to its own angles. A key frame of x = y = 0, scale 1, skew 0, alpha 1 leaves
// the picture as captured. A blank key frame hides the picture.
//
// Positions and scaling refer to the transformation point when there is one (fractions
// of the picture's bounds, e.g. (0.5, 0.5) for its centre), else to the picture's origin.
// At the end of the track playback loops until repeatCount plays are done (0: for ever),
// then stops on the last frame, or on frame 0 with autoRewind.
//
// Script table keys, beside the track's "keyframes":
//   "repeatCount"          number of plays (default 1; 0 for ever)
//   "autoRewind"           boolean: Stop shows frame 0 instead of the last frame
//   "orientToPath"         boolean: the skews follow the direction of motion
//   "transformationPoint"  {x =, y =} (default 0 each)
//   "positionMatrix"       {x =, y =, scaleX =, scaleY =, rotation = (degrees)}:
//                          a translation, then a scale, then a rotation
//
// The animator owns its track; the picture is not owned and must outlive the animator
// or be replaced first. Main thread only.

#include "engine/foundation/math/TMat3.h"
#include "engine/foundation/math/TRect.h"
#include "engine/foundation/math/TVec2.h"
#include "game/core/anim/KeyFrameTrack.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace YOLT::Core::Tweening {

class AnimatedObject;

class Animator
{
public:
    // Stopped, playing once, on target (may be null); a null track plays the track of
    // defaults.
    Animator(std::unique_ptr<KeyFrameTrack> track, AnimatedObject* target);
    virtual ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // The animator of the table (see the top) on target; null table: the defaults.
    static std::unique_ptr<Animator> AnimatorFromTable(TLuaTable* table, AnimatedObject* target);

    // Takes target and captures how it stands now; null keeps the current target.
    void SetTarget(AnimatedObject* target);
    AnimatedObject* GetTarget() const { return mTarget; }
    // Captures the target again, after its owner moved it or changed the position matrix.
    void RecaptureTarget();
    // Maps the track's offsets; owners may replace it, then RecaptureTarget.
    TMat3& GetPositionMatrix() { return mPositionMatrix; }

    // Plays from frame 0.
    void Play();
    // Stops on frame 0.
    void Rewind();
    // Stops on frame 0 with autoRewind, else on the last frame.
    void Stop();
    // One update of the owner: the next frame while playing.
    void Tick();
    // The next frame; past the last one, the next play from frame 0 or, after repeatCount
    // plays, Stop.
    void NextFrame();
    // Shows frame, clamped to the track (0 ... duration - 1). Without a target only the
    // frame number moves.
    void GotoFrame(int frame);

    // The frame last shown; -1 before the first.
    int GetCurrentFrame() const { return mShownFrame; }
    bool IsPlaying() const { return mPlaying; }
    void SetRepeatCount(int32_t count) { mRepeatCount = count; }
    int32_t GetRepeatCount() const { return mRepeatCount; }
    void SetAutoRewind(bool autoRewind) { mAutoRewind = autoRewind; }
    void SetOrientToPath(bool orient) { mOrientToPath = orient; }
    // Fractions of the target's bounds; takes effect at the next capture.
    void SetTransformationPoint(const TVec2& point) { mTransformationPoint = point; }
    KeyFrameTrack& GetTrack() { return *mTrack; }

private:
    void ReadOptions(TLuaTable& table);
    void Capture();
    void ShowFrame(int frame);

    bool mAutoRewind = false;
    uint32_t mLoops = 0;
    int32_t mRepeatCount = 1;
    std::unique_ptr<KeyFrameTrack> mTrack;
    AnimatedObject* mTarget = nullptr; // not owned
    TVec2 mRegistrationPoint;          // the transformation point in the target's coordinates
    TRect mTargetBounds;
    float mBaseScaleX = 1.0f;
    float mBaseScaleY = 1.0f;
    float mBaseSkewX = 0.0f; // degrees
    float mBaseSkewY = 0.0f;
    TVec2 mBasePosition;
    float mBaseAlpha = 1.0f;
    TMat3 mBaseMatrix;
    std::optional<TVec2> mTransformationPoint;
    bool mPlaying = false;
    int32_t mShownFrame = -1;
    int32_t mFrame = -1;
    bool mOrientToPath = false;
    TMat3 mPositionMatrix;
};

} // namespace YOLT::Core::Tweening
