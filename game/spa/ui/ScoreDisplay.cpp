/*
 * Turns a float score into the HUD's dollar and cent texts, and splits a score into the score
 * bar's target and expert fills. LuaBinding::ToInteger does each float-to-integer conversion.
 */
#include "game/spa/ui/ScoreDisplay.h"

#include "engine/script/LuaBinder.h"

#include <algorithm>

namespace YOLT::Velmora {

namespace {

int32_t WholeDollars(float score)
{
    return LuaBinding::ToInteger<int32_t>(score);
}

} // namespace

TString FormatScoreDollars(float score)
{
    return TString::Printf("$%i.", WholeDollars(score));
}

TString FormatScoreCents(float score)
{
    // The nudge keeps a float just below a whole cent (12.07 is 12.0699997) on its cent.
    const int32_t cents =
        std::min(99, LuaBinding::ToInteger<int32_t>(
                         (static_cast<double>(score) - WholeDollars(score)) * 100.0 + 1e-3));
    // For example, 12.07 gives 7, shown as "07". The cap at 99 keeps the nudge from ever producing
    // 100.
    return cents < 10 ? TString::Printf("0%i", cents) : TString::Printf("%i", cents);
}

TString FormatScoreTarget(float amount)
{
    return TString::Printf("$%i", WholeDollars(amount));
}

ScoreFills ComputeScoreFills(float score, float minimumScore, float expertScore)
{
    ScoreFills fills;
    // For example, a score of 30 against a minimum of 120 gives a target fill of 0.25; expert
    // stays 0 and expertChanged stays false.
    if (minimumScore > score) {
        fills.target = score / minimumScore;
        return fills;
    }
    fills.target = 1.0f;
    fills.expertChanged = true;
    // For example, a minimum of 100, an expert score of 200 and a score of 150 give an expert fill
    // of 0.5. A score past the expert score gives more than 1, since nothing here clamps it.
    const float span = expertScore - minimumScore;
    if (span <= 0.0f)
        fills.expert = score >= expertScore ? 1.0f : 0.0f;
    else
        fills.expert = (score - minimumScore) / span;
    return fills;
}

} // namespace YOLT::Velmora
