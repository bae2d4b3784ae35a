#pragma once

// What one day the bot played came to: the day's score against its targets, the rank,
// the day's counters as the results window shows them, what the bot did, and the time
// it took (game time and the wall clock).

#include "engine/foundation/core/TString.h"
#include "tools/support/session/ActivityResult.h"

#include <cstdint>
#include <string>

namespace YOLT::Velmora {

struct DayResult : ActivityResult
{
    TString key;
    int32_t day = 0;
    int32_t served = 0;   // customers who paid their bill
    int32_t angry = 0;    // customers who left angry
    int32_t sentHome = 0; // customers sent home unserved when the overtime ran out
    std::string headline; // what the results window's headline says
    float money = 0.0f;   // the day's takings without the tips
    float tips = 0.0f;
    int32_t bought = 0;        // upgrades bought in the purchase mode before the day
    int32_t answered = 0;      // dialogs answered (stories, the tutorial's windows)
    bool tutorialDone = false; // the level's tutorial has been played or skipped
    std::string via;           // what started a minigame: "the side bar", "spa2's story"
    int32_t drags = 0;
    int32_t clicks = 0;
    int64_t gameMs = 0;       // from the start of the loading screen to the results
    double wallSeconds = 0.0; // the same on the wall clock
};

} // namespace YOLT::Velmora
