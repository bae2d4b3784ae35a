#pragma once

// The arithmetic of the spa's score display: the dollars and cents texts of the HUD and
// the fills of the score bar.

#include "engine/foundation/core/TString.h"

namespace YOLT::Velmora {

// "$%i." with the whole dollars (truncated).
TString FormatScoreDollars(float score);
// The cents, trunc((score - whole dollars) x 100), with a leading 0 below 10.
TString FormatScoreCents(float score);
// "$%i" with the truncated amount (the target and expert texts).
TString FormatScoreTarget(float amount);

struct ScoreFills
{
    float target = 0.0f;        // towards the minimum score, 0..1
    float expert = 0.0f;        // from the minimum towards the expert score, 0..1
    bool expertChanged = false; // whether the expert fill applies (the minimum is reached)
};

// Below the minimum: target = score / minimum (expert untouched). From the minimum on:
// target 1 and expert = (score - minimum) / (expert - minimum); when the expert score is
// not above the minimum, expert is 1 once the score reaches it and 0 before.
ScoreFills ComputeScoreFills(float score, float minimumScore, float expertScore);

} // namespace YOLT::Velmora
