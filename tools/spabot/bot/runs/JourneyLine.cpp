/*
 * Builds the one line printed for a DayResult: a label from its key, then either the reason it did
 * not finish or a summary whose form depends on the kind. The wardrobe is recognised by its key, a
 * minigame by a non-empty via, and anything else is a spa day.
 */
#include "tools/spabot/bot/runs/JourneyLine.h"

#include "tools/spabot/bot/common/DayResult.h"
#include "tools/spabot/bot/runs/SelectorVisit.h"

#include <cstdio>

namespace YOLT::Velmora {

namespace {

// What the score came to against the targets (a tier without an expert mark above its
// minimum has none to reach).
const char* Standing(const DayResult& result)
{
    // The expert mark counts only when it lies above the minimum: with minimum 6 and expert 20 a
    // score of 20 is "expert", but with expert 0 a score of 50 is only "passed".
    if (result.expertScore > result.minimumScore && result.score >= result.expertScore)
        return "expert";
    return result.score >= result.minimumScore ? "passed" : "below the minimum";
}

} // namespace

std::string JourneyLine(const DayResult& result)
{
    const bool wardrobe = result.key == SelectorVisit::kWardrobe;
    const bool miniGame = !result.via.empty();
    std::string what = result.key.CStr();
    // For a minigame, day holds the tier: key Mixer, day 1 and via "the side bar" give "Mixer tier
    // 1 (the side bar)".
    if (miniGame)
        what += " tier " + std::to_string(result.day) + " (" + result.via + ")";
    else if (!wardrobe)
        what += " day " + std::to_string(result.day);
    if (!result.finished)
        return what + ": not finished: " + result.error;
    // snprintf cuts a longer summary at 256 bytes.
    char text[256];
    if (wardrobe) {
        std::snprintf(text, sizeof text, ": visited, the look kept");
    } else if (miniGame) {
        std::snprintf(text, sizeof text, ": score %.0f (minimum %.0f, expert %.0f), %s, rank %d",
                      result.score, result.minimumScore, result.expertScore, Standing(result),
                      result.rank);
    } else {
        // The rank picks the word: 3 or more is the expert mark, 2 a win, anything lower a loss.
        std::snprintf(text, sizeof text,
                      ": %s, score %.0f (minimum %.0f, expert %.0f), rank %d; served %d, "
                      "angry %d; %d bought in the shop",
                      result.rank >= 3   ? "won at the expert mark"
                      : result.rank == 2 ? "won"
                                         : "lost",
                      result.score, result.minimumScore, result.expertScore, result.rank,
                      result.served, result.angry, result.bought);
    }
    std::string line = what + text;
    // A finished result may still carry an error about what came after it; that error is appended
    // after the summary.
    if (!result.error.empty())
        line += "; then: " + result.error;
    return line;
}

} // namespace YOLT::Velmora
