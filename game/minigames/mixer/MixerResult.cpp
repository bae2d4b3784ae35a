/*
 * Turns a finished game's counts into treatment totals and writes them, with the best score, into
 * the progress record.
 */
#include "game/minigames/mixer/MixerResult.h"

#include "game/core/data/GameUserData.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

int32_t MixerResult::GetTreatments() const
{
    // In double, so that no count and multiplier overflow what a stock can take.
    const double treatments = static_cast<double>(bottles) * static_cast<double>(multiplier);
    // The negated test also catches a not-a-number product: 12 bottles x 1.5 gives 18, while a
    // negative or NaN product gives 0.
    if (!(treatments > 0.0))
        return 0;
    return treatments >= kMostTreatments ? kMostTreatments : static_cast<int32_t>(treatments);
}

float MixerResult::Apply(Core::GameUserData& record, std::array<int32_t, 3>& earned) const
{
    const float previousBest = record.KeepMiniGameBest(miniGame, rank, score);
    const int32_t treatments = GetTreatments();
    earned = {};
    // A tier outside 1 to 3 is clamped, so tier 0 still yields chocolate and tier 5 all three
    // kinds.
    const int kinds = std::clamp(tier, 1, 3);
    for (int kind = 0; kind < kinds; ++kind) {
        earned[static_cast<size_t>(kind)] = treatments;
        // Summed in 64 bits before clamping: a stock of 45 plus 18 makes 63, stored as 50.
        const int64_t stock =
            static_cast<int64_t>(record.GetTreatmentStock(kind)) + static_cast<int64_t>(treatments);
        record.SetTreatmentStock(kind, static_cast<int>(std::clamp<int64_t>(stock, 0, kStockCap)));
        record.SetTreatmentStockAdded(kind);
    }
    return previousBest;
}

} // namespace YOLT::MixerMinigame
