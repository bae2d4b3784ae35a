#pragma once

// What a finished spa day writes into the player's progress record (GameUserData), for
// the day of level L, sublevel S with its rank (1 failed, 2 passed, 3 expert):
//   - ranks 2 and 3: the score is added to the total earnings and to the money; the
//     best score of (L, S) becomes the score when it beats it, and then the state of
//     (L, S) the rank when that is higher; the next sublevel (L, S + 1), or for S = 4
//     sublevel 0 of the next catalogue level, becomes playable unless it is already (and
//     is reported as reached); when that makes level L + 1 playable as the highest level
//     reached, it is the record's newly unlocked level; the day's colour swatch and dress
//     detail (when not -1) are unlocked and the new-item marker set;
//   - rank 1 writes nothing.
// Level and sublevel numbers come from the catalogue: one outside the record's 10 x 5
// table is refused with a log line naming the level's script, and nothing is written
// for it. Saving the record is the caller's.

#include "engine/foundation/core/TString.h"

#include <cstdint>

namespace YOLT::Core {
class GameUserData;
}

namespace YOLT::Velmora {

struct LevelResult
{
    int32_t rank = 1;
    float score = 0.0f;
    int32_t level = 0;
    int32_t sublevel = 0;
    // The catalogue level after this one; -1 when this is the last.
    int32_t nextLevel = -1;
    int16_t colorSwatch = -1;
    int16_t dressDetail = -1;
    TString script; // for log lines
};

// Applies result to data as above; answers the best score of (level, sublevel) before
// the day (-1 when it was never finished or is outside the table).
float ApplyLevelResult(Core::GameUserData& data, const LevelResult& result);

} // namespace YOLT::Velmora
