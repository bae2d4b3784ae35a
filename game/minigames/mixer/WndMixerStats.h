#pragma once

// The Mixer's results window (type "WndMixerStats"; its script "wndmixerstats.lua" names it
// "WndEndOfGameStats"): the outcome, the bottles filled and the treatments earned per
// kind, laid out for the kinds the player's progress tier allows (tier 1: chocolate alone,
// centred between where the butter and chocolate pictures stand; tier 2: chocolate and
// aloe 80 pixels either side of that centre; tier 3: all three as the script places
// them), the mentor, and a crown for an expert result (the Mixer never gives one).
//
// Children (by name; a missing one is skipped, and a missing one the layout needs stops
// the layout there): texts "txtTitle", "txtStageCompletion", "txtWheels",
// "txtTreatmentsChocolate", "txtTreatmentsAloe", "txtTreatmentsButter"; pictures
// "bmpChocolate", "bmpAloe", "bmpButter" and the base's "bmpMentor". FillStats refuses a
// minigame that is not a Mixer. Main thread only.

#include "engine/foundation/core/TString.h"
#include "engine/ui/window/TWindowIdentified.h"
#include "game/core/windows/WndEndOfGameStats.h"

#include <cstdint>
#include <memory>
#include <optional>

class TSprite;

namespace YOLT::MixerMinigame {

class WndMixerStats
    : public TWindowIdentified<WndMixerStats, Core::WndEndOfGameStats, "WndMixerStats">
{
public:
    static constexpr const char* kCrownImage = "common/crown.png";
    static constexpr float kCrownX = 100.0f;
    static constexpr float kCrownY = 100.0f;
    static constexpr int kAnimPeriodMs = 16;

    WndMixerStats();
    ~WndMixerStats() override;

    void PostChildrenInit(const TWindowStyle& style) override;
    void Draw() override;
    bool Update() override { return true; }
    bool FillStats(Core::BaseMiniGame& minigame, int32_t& rank, float& value) override;

    // The layout for a tier (PostChildrenInit's, with the player's tier).
    void LayOut(int32_t tier);
    bool IsCrownShown() const;

private:
    void SetChildText(const char* name, const TString& text);
    void HideChild(const char* name);
    // Moves the child to x, keeping its y; false when it is missing.
    bool MoveChildX(const char* name, float x);
    // Halfway between the left edges of a and b; none when either is missing.
    std::optional<float> MidpointX(const char* a, const char* b);

    std::shared_ptr<TSprite> mCrown;
};

} // namespace YOLT::MixerMinigame
