#pragma once

// What an activity a player played came to: whether it reached its results (and why not),
// its score against its targets and the rank its results window gives.

#include <cstdint>
#include <string>

namespace YOLT::Velmora {

struct ActivityResult
{
    // False, with the reason in error, when the activity never reached its results.
    bool finished = false;
    std::string error;
    float score = 0.0f;
    float minimumScore = 0.0f;
    float expertScore = 0.0f;
    int32_t rank = 0;
};

} // namespace YOLT::Velmora
