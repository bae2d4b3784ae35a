/*
 * Holds a frame's draws in mNext between Begin and End instead of drawing them, then compares them
 * with mLast and has the drawer redraw only the changed rectangle. Watching the target and the
 * frame's textures is how it learns of outside writes, and each such callback ends trust by
 * clearing mHoldsLast. After End, mLast and mNext swap, so the next frame is compared with this
 * one.
 */
#include "engine/graphics/device/TDrawRecorder.h"

#include "engine/graphics/device/TSurface.h"

#include <algorithm>

TDrawRecorder::TDrawRecorder(TDrawer drawer) : mDrawer(std::move(drawer)) {}

TDrawRecorder::~TDrawRecorder()
{
    UnwatchTextures();
    WatchTarget(false);
}

void TDrawRecorder::WatchTarget(bool on)
{
    if (mTarget == nullptr)
        return;
    if (on)
        mTarget->SetWatcher(this);
    else if (mTarget->GetWatcher() == this)
        mTarget->SetWatcher(nullptr);
}

void TDrawRecorder::Watch(const TSurface* texture)
{
    // The target read as a texture stops recording first, so the check below returns without
    // watching it.
    if (texture == mTarget && texture != nullptr)
        Stop();
    if (!mRecording || texture == nullptr || texture->GetWatcher() == this)
        return;
    texture->SetWatcher(this);
    mWatched.push_back(texture);
}

void TDrawRecorder::UnwatchTextures()
{
    for (const TSurface* texture : mWatched)
        if (texture->GetWatcher() == this)
            texture->SetWatcher(nullptr);
    mWatched.clear();
}

void TDrawRecorder::Begin(TSurface* target)
{
    // A frame still under way is drawn in full before the new one starts.
    if (mRecording)
        Stop();
    if (target != mTarget) {
        WatchTarget(false);
        mTarget = target;
        // A new target never holds the last frame, so its first frame is drawn whole.
        mHoldsLast = false;
        WatchTarget(true);
    }
    mNext.Clear();
    mStopped = false;
    mRecording = mTarget != nullptr;
    // With no last frame to compare with, draws go straight to the target as they are recorded.
    mDrawThrough = !mHoldsLast;
}

void TDrawRecorder::Stop()
{
    if (!mRecording)
        return;
    mRecording = false;
    mStopped = true;
    mHoldsLast = false;
    UnwatchTextures();
    if (!mDrawThrough) {
        // Unwatching the target keeps the recorder's own drawing from reaching OnSurfaceChanging
        // as someone else's write.
        WatchTarget(false);
        mDrawer(mNext, mTarget->GetBounds());
        WatchTarget(true);
    }
    mNext.Clear();
}

TRect TDrawRecorder::ChangedArea() const
{
    if (!mHoldsLast)
        return mTarget->GetBounds();
    TRect area;
    const size_t next = mNext.GetSize();
    const size_t last = mLast.GetSize();
    const size_t common = std::min(next, last);
    if (next == last) {
        for (size_t i = 0; i < common; ++i) {
            if (mNext.IsSame(i, mLast, i))
                continue;
            area.Add(mNext.GetDraw(i).bounds);
            area.Add(mLast.GetDraw(i).bounds);
        }
        return area;
    }
    // Draws came or went (a particle effect's count changes): the lists agree up to the
    // first difference and, counted from their ends, after the last one; the draws
    // between differ, whatever they are.
    size_t head = 0;
    while (head < common && mNext.IsSame(head, mLast, head))
        ++head;
    size_t tail = 0;
    // Capping the tail at common - head keeps head and tail from overlapping. Example: 5 draws now
    // and 3 before, the first 2 the same: head is 2 and tail at most 1; if next[4] matches
    // last[2], only next[2] and next[3] are added.
    while (tail < common - head && mNext.IsSame(next - 1 - tail, mLast, last - 1 - tail))
        ++tail;
    for (size_t i = head; i < next - tail; ++i)
        area.Add(mNext.GetDraw(i).bounds);
    for (size_t i = head; i < last - tail; ++i)
        area.Add(mLast.GetDraw(i).bounds);
    return area;
}

TRect TDrawRecorder::End()
{
    if (mTarget == nullptr || (!mRecording && !mStopped))
        return TRect();
    // Stop already drew the whole target; mHoldsLast is false, so the next frame is drawn whole
    // too.
    if (mStopped) {
        mStopped = false;
        mLast.Clear();
        return mTarget->GetBounds();
    }
    mRecording = false;
    const TRect area = mDrawThrough ? mTarget->GetBounds() : ChangedArea();
    UnwatchTextures();
    if (!mDrawThrough && !area.IsEmpty()) {
        WatchTarget(false);
        mDrawer(mNext, area);
        WatchTarget(true);
    }
    std::swap(mLast, mNext);
    mNext.Clear();
    mHoldsLast = true;
    return area;
}

void TDrawRecorder::OnSurfaceChanging(const TSurface&)
{
    // A texture of the frame about to change: the draws so far still see the pixels they
    // were recorded with. The target written by anyone else: it no longer holds the last
    // frame.
    if (mRecording)
        Stop();
    mHoldsLast = false;
}

void TDrawRecorder::OnSurfaceGone(const TSurface& surface)
{
    OnSurfaceChanging(surface);
    // Forgetting the surface keeps UnwatchTextures and the destructor from touching it once it is
    // freed.
    if (&surface == mTarget)
        mTarget = nullptr;
    else
        std::erase(mWatched, &surface);
}
