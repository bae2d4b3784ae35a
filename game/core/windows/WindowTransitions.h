#pragma once

// The game object's screen transitions made of transition windows (WndTransition).

#include "game/core/game/ScreenTransitions.h"

namespace YOLT::Core {

class WindowTransitions final : public ScreenTransitions
{
public:
    bool IsActive() const override;
    void StartSwapToModal(const TString& script, std::function<void()> beforeOpen) override;
    void StartDoModal(const TString& script) override;
    void StartFade() override;
};

} // namespace YOLT::Core
