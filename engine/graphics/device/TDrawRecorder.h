#pragma once

// Redraws only what changed. Between Begin and End the software device hands its draws
// here instead of drawing them (TDrawList); End compares the frame's draws with the last
// frame's and, when the target still holds the last frame, has the device draw the new
// list cut to the union of the bounds of the draws that differ (the old and the new), or
// nothing at all for the same list. Lists of one length are compared draw by draw; when
// draws came or went, the lists are matched from their start and from their end, and
// what lies between differs. Pixels outside that rectangle were drawn by the same
// draws over the same pixels, so a whole redraw gives them the same values (for blends
// that do not build up over what the last frame left: every frame of the game covers its
// screen).
//
// It watches the target and the textures of the frame (TSurfaceWatcher). What it cannot
// vouch for ends its trust: the target written by anyone else or drawn into outside a
// frame (a render target, a raw fill or blit), a texture changed or freed while the frame
// is recorded (the draws so far are drawn at once, in full, before the change), another
// target, the device asking (a read of the target mid-frame), the first frame. The frame
// after such a change is drawn whole. Main thread only.

#include "engine/foundation/math/TRect.h"
#include "engine/graphics/device/TDrawList.h"
#include "engine/graphics/device/TSurfaceWatcher.h"

#include <functional>
#include <vector>

class TSurface;

class TDrawRecorder final : public TSurfaceWatcher
{
public:
    // Draws a list into the target, cut to a rectangle (the device's part).
    using TDrawer = std::function<void(const TDrawList& list, const TRect& clip)>;

    explicit TDrawRecorder(TDrawer drawer);
    ~TDrawRecorder();
    TDrawRecorder(const TDrawRecorder&) = delete;
    TDrawRecorder& operator=(const TDrawRecorder&) = delete;

    // Starts recording a frame into target (null: nothing is recorded).
    void Begin(TSurface* target);
    bool IsRecording() const { return mRecording; }
    // A frame that is to be drawn whole anyway (the target does not hold the last frame)
    // is drawn as it is recorded: the device draws each draw at once as well, and End
    // draws nothing more.
    bool IsDrawingThrough() const { return mRecording && mDrawThrough; }
    // While one lives, writes into the target are the device's own (a draw drawn
    // through): they do not count as someone else's.
    class TOwnWrites
    {
    public:
        explicit TOwnWrites(TDrawRecorder& recorder) : mRecorder(recorder)
        {
            mRecorder.WatchTarget(false);
        }
        ~TOwnWrites() { mRecorder.WatchTarget(true); }
        TOwnWrites(const TOwnWrites&) = delete;
        TOwnWrites& operator=(const TOwnWrites&) = delete;

    private:
        TDrawRecorder& mRecorder;
    };
    // The frame's list, to add draws to while recording.
    TDrawList& GetList() { return mNext; }
    // Watches the texture of a draw about to be added; the target itself read as a
    // texture stops the recording (IsRecording then answers false).
    void Watch(const TSurface* texture);
    // Draws what is due and ends the frame: the rectangle of the target that changed
    // since the last frame ended (the whole target after a change it cannot vouch for,
    // empty when nothing changed).
    TRect End();
    // Draws the frame's draws so far in full and records no more of this frame: the
    // frame after it is drawn whole.
    void Stop();
    // The target no longer holds the last frame: the next one is drawn whole.
    void Forget() { mHoldsLast = false; }

    void OnSurfaceChanging(const TSurface& surface) override;
    void OnSurfaceGone(const TSurface& surface) override;

private:
    void UnwatchTextures();
    void WatchTarget(bool on);
    TRect ChangedArea() const;

    TDrawer mDrawer;
    TSurface* mTarget = nullptr;
    bool mRecording = false;
    bool mStopped = false;     // the frame under way was drawn straight
    bool mDrawThrough = false; // the frame under way is drawn as it is recorded
    bool mHoldsLast = false;   // mTarget holds the frame mLast describes
    TDrawList mLast;
    TDrawList mNext;
    std::vector<const TSurface*> mWatched;
};
