#pragma once

// A notice that closes itself (window type "WndBlinkingText"): kLifetimeMs after it was
// built it pops the modal window named like its parent. Its blink phase is on for the
// first kHalfPeriodMs of every second; the notice's own windows (its children) show
// throughout. It takes the keyboard focus. Main thread only.

#include "engine/foundation/core/TClock.h"
#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::Core {

class WndBlinkingText : public TWindow
{
public:
    static constexpr int kLifetimeMs = 3000;
    static constexpr int kHalfPeriodMs = 500;
    static constexpr int kPeriodMs = 16;

    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    const char* GetClassName() const override { return "WndBlinkingText"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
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
