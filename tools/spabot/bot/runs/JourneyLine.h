#pragma once

// The line a journey through the game prints for each thing played: a day, a minigame
// (with what started it) or a wardrobe visit, as
//
//   spa1 day 1: passed, score 512 (minimum 180, expert 400), expert; 2 bought in the shop
//   Mixer tier 1 (spa2's story): score 14 (minimum 6, expert 20), expert
//   CustomizeJadeGame: visited, the look kept
//
// or "<what>: not finished: <reason>".

#include <string>

namespace YOLT::Velmora {

struct DayResult;

std::string JourneyLine(const DayResult& result);

} // namespace YOLT::Velmora
