#pragma once

// A message that closes itself (window type "WndMessage", built by "wndmessage.lua"): it
// pops the top modal window "countDown" ms (style, default 1000) after it was built, or
// at once on any key. Closing restarts the current activity's clock unless the style's
// "resetTimer" is 0, so the time spent reading does not count (the clock starts again
// from its full duration: a message belongs before the play starts). It takes the
// keyboard focus. Main thread only.

#include "engine/foundation/core/TClock.h"
#include "engine/ui/window/TWindowIdentified.h"

namespace YOLT::Core {

class WndMessage : public TWindowIdentified<WndMessage, TWindow, "WndMessage">
{
public:
    static constexpr int kDefaultCountDownMs = 1000;
    static constexpr int kPeriodMs = 16;

    ~WndMessage() override;

    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    // Pops the top modal window once the count-down has passed; false then.
    bool Update() override;
    // Any key pops the top modal window.
    bool OnKeyDown(int key, int flags) override;

    int GetCountDown() const { return mCountDown; }

private:
    void Close();

    TClock mClock;
    int mCountDown = kDefaultCountDownMs;
    bool mResetTimer = true;
    bool mClosed = false;
};

} // namespace YOLT::Core
