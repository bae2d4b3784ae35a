#include "game/minigames/mixer/MixerResult.h"

#include "game/core/data/GameUserData.h"

#include <algorithm>

namespace YOLT::MixerMinigame {

int32_t MixerResult::GetTreatments() const
{
    return static_cast<int32_t>(static_cast<float>(bottles) * multiplier);
}

float MixerResult::Apply(Core::GameUserData& record, std::array<int32_t, 3>& earned) const
{
    float previousBest = -1.0f;
    if (miniGameIndex < static_cast<size_t>(Core::GameUserData::kMiniGameCount)) {
        const int place = static_cast<int>(miniGameIndex);
        previousBest = record.GetMiniGameBest(place);
        if ((rank == 2 || rank == 3) && previousBest < score)
            record.SetMiniGameBest(place, score);
    }
    const int32_t treatments = GetTreatments();
    earned = {};
    const int kinds = std::clamp(tier, 1, 3);
    for (int kind = 0; kind < kinds; ++kind) {
        earned[static_cast<size_t>(kind)] = treatments;
        record.SetTreatmentStock(kind,
                                 std::min(record.GetTreatmentStock(kind) + treatments, kStockCap));
        record.SetTreatmentStockAdded(kind);
    }
    return previousBest;
}

} // namespace YOLT::MixerMinigame
