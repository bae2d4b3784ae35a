#pragma once

// The catching minigame's results window (type "WndSandalwoodStats", the child named
// "WndEndOfGameStats" of "wndsandalwoodstats.lua"): its YoltText children "txtTitle",
// "txtStageCompletion" (won at rank 2 or 3, else lost: "you_lose"), "txtCorrect" (the completed
// commands), "txtMultiplier" ("x" and the reward per combo) and "txtIncense" ("x" and
// the score, the incense earned before the stock's cap), the mentor's picture, and a
// crown over the window at the expert rank (3). It takes the focus when shown. A missing
// text is skipped. Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/WndEndOfGameStats.h"

namespace YOLT::SandalwoodMinigame {

class WndSandalwoodStats
    : public TWindowIdentified<WndSandalwoodStats, Core::WndEndOfGameStats, "WndSandalwoodStats">
{
public:
    static constexpr const char* kTypeName = "WndSandalwoodStats";
    static constexpr int kAnimationMs = 16;

    void PostChildrenInit(const TWindowStyle& style) override;
    // Nothing of the window itself moves: its animation task rides along with the turns
    // other work brings, and the window is drawn again only when something shown changes.
    bool Update() override { return true; }
    // False, filling nothing, for a minigame that is not a Sandalwood.
    bool FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float& value) override;
};

} // namespace YOLT::SandalwoodMinigame
