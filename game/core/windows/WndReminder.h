#pragma once

// A short-lived note (window type "WndReminder"): it removes itself from its parent and
// is scheduled for deletion once its life time has passed on the clock of the modal
// window it lives in. The style's "lifeTime" gives the life time in ms (truncated;
// default kDefaultLifeTimeMs). While it lives it asks for a frame every kPeriodMs.
//
// Code that keeps a note past the call that found it holds a TWindowRef: the note
// deletes itself, and it goes with its modal window when that is popped. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"

#include <cstdint>

class TClock;

namespace YOLT::Core {

class WndReminder : public TWindowIdentified<WndReminder, TWindow, "WndReminder">
{
public:
    static constexpr int32_t kDefaultLifeTimeMs = 2000;
    static constexpr int kPeriodMs = 16;

    // Starts the animation step.
    void Init(const TWindowStyle& style) override;
    // Reads "lifeTime" and starts counting the life time.
    void PostChildrenInit(const TWindowStyle& style) override;
    // Asks for a frame; once the life time has passed the note leaves its parent for
    // deletion and the animation ends (false).
    bool Update() override;

    int32_t GetLifeTime() const { return mLifeTime; }

private:
    // The clock of the modal window the note lives in, or null.
    TClock* GetModalClock() const;

    int32_t mStartTime = 0;
    int32_t mLifeTime = kDefaultLifeTimeMs;
};

} // namespace YOLT::Core
