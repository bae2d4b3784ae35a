#pragma once

// What a finished Mixer game writes into the player's progress record:
//   - the best result of the Mixer's slot in the record (GameUserData::KeepMiniGameBest:
//     a record without one is left alone) becomes the score when the rank is 2 or 3 and
//     the score beats it (an equal score does not);
//   - treatments := bottles x multiplier, truncated toward zero (0 for a negative or
//     not-a-number product, at most kMostTreatments); each kind the progress tier allows
//     (tier 1: chocolate; 2: and aloe; 3: and butter) gets them in the game's earned
//     counts and in its stock, which is kept within 0 and kStockCap, and its kind flag.
// The caller saves the record.

#include "game/core/data/MiniGame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace YOLT::Core {
class GameUserData;
}

namespace YOLT::MixerMinigame {

struct MixerResult
{
    static constexpr int32_t kStockCap = 50;
    // What one game can earn of a kind (a minute and a half fills a few dozen bottles).
    static constexpr int32_t kMostTreatments = 100000;

    // The Mixer's slot in the record (its catalogue place); none without one.
    std::optional<Core::MiniGame> miniGame = Core::MiniGame::Mixer;
    int32_t rank = 0;
    float score = 0.0f;
    uint32_t bottles = 0;
    float multiplier = 1.0f;
    int32_t tier = 1;

    // Writes the result into record; the best result from before the game (-1 when
    // there was none or the place has none), and the treatments per kind in earned.
    float Apply(Core::GameUserData& record, std::array<int32_t, 3>& earned) const;
    int32_t GetTreatments() const;
};

} // namespace YOLT::MixerMinigame
