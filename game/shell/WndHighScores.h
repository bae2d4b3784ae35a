#pragma once

// The high-score table (window type "WndHighScores", built by
// "scripts/windows/wndhighscores.lua"): the stored scores, best first, fill the "Text"
// children "txtPlayerName<i>" (the player's name) and "txtPlayerScore<i>" (the score as
// "$ 12.50"), i from 0; a missing child is skipped. The table always holds five places:
// one no day has filled yet shows an empty name and "$ 0.00". Main thread only.

#include "engine/ui/window/TWindowIdentified.h"

namespace YOLT::Velmora {

class WndHighScores : public TWindowIdentified<WndHighScores, TWindow, "WndHighScores">
{
public:
    static constexpr const char* kNameFormat = "txtPlayerName%i";
    static constexpr const char* kScoreFormat = "txtPlayerScore%i";
    static constexpr const char* kScoreText = "$ %.2f";

    void PostChildrenInit(const TWindowStyle& style) override;
    bool Update() override { return false; }
};

} // namespace YOLT::Velmora
