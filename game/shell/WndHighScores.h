#pragma once

// The high-score table (window type "WndHighScores", built by
// "scripts/windows/wndhighscores.lua"): the stored scores, best first, fill the "Text"
// children "txtPlayerName<i>" (the player's name) and "txtPlayerScore<i>" (the score as
// "$ 12.50"), i from 0; a missing child is skipped. Main thread only.

#include "engine/ui/window/TWindow.h"

#include <memory>

namespace YOLT::Velmora {

class WndHighScores : public TWindow
{
public:
    static constexpr const char* kNameFormat = "txtPlayerName%i";
    static constexpr const char* kScoreFormat = "txtPlayerScore%i";
    static constexpr const char* kScoreText = "$ %.2f";

    static std::unique_ptr<TWindow> Create();
    static TClassId ClassId();

    const char* GetClassName() const override { return "WndHighScores"; }
    bool IsKindOf(TClassId classId) const override
    {
        return classId == ClassId() || TWindow::IsKindOf(classId);
    }
    void PostChildrenInit(const TWindowStyle& style) override;
    bool Update() override { return false; }
};

} // namespace YOLT::Velmora
