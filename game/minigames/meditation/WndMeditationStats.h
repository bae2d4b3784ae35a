#pragma once

// The meditation minigame's results window (type "WndMeditationStats", the child named
// "WndEndOfGameStats" of "wndmeditationstats.lua"): its YoltText children "txtTitle",
// "txtStageCompletion" ("you_won" at rank 2, "you_won_expert" at 3, else "you_lose"),
// "txtDreams" (the relaxing thoughts the player destroyed), "txtNightmares" (the
// stressing thoughts caught) and "txtValue" ("$ " and 80 plus the record's meditation
// bonus, the shiatsu mat's reward), the mentor's picture, and a crown over the window at
// the expert rank (3; never for this game). It takes the focus when shown. A missing
// text is skipped (a plain Text child is filled as well). Main thread only.

#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/WndEndOfGameStats.h"

namespace YOLT::SpaMeditation {

class WndMeditationStats
    : public TWindowIdentified<WndMeditationStats, Core::WndEndOfGameStats, "WndMeditationStats">
{
public:
    static constexpr const char* kTypeName = "WndMeditationStats";
    static constexpr int kAnimationMs = 16;
    static constexpr int kBaseValue = 80;

    void PostChildrenInit(const TWindowStyle& style) override;
    // Nothing of the window itself moves: its animation task rides along with the turns
    // other work brings, and the window is drawn again only when something shown changes.
    bool Update() override { return true; }
    // False, filling nothing, for a minigame that is not the meditation.
    bool FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float& value) override;
};

} // namespace YOLT::SpaMeditation
