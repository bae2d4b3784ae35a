#pragma once

// A notice that closes itself (window type "WndBlinkingText"): kLifetimeMs after it was
// built it pops the modal window named like its parent. Its blink phase is on for the
// first kHalfPeriodMs of every second; the notice's own windows (its children) show
// throughout. It takes the keyboard focus. Main thread only.

#include "engine/foundation/core/TClock.h"
#include "engine/ui/window/TWindowIdentified.h"

namespace YOLT::Core {

class WndBlinkingText : public TWindowIdentified<WndBlinkingText, TWindow, "WndBlinkingText">
{
public:
    static constexpr int kLifetimeMs = 3000;
    static constexpr int kHalfPeriodMs = 500;
    static constexpr int kPeriodMs = 16;

    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    // Pops the parent's modal window once the lifetime has passed; false then.
    bool Update() override;

    // Whether the blink phase is on now.
    bool IsBlinkOn() const;

private:
    TClock mClock;
};

} // namespace YOLT::Core
