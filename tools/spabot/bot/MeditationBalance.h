#pragma once

// The meditation minigame's rows of the balance table: each tier played by its player in
// full and in slow mode (one action every 2 s of game time), each on a game session of
// its own started as a developer starts it, on the given content with the given seed.
// A row shows the tier, the relaxed level to reach, and for each player the relaxed level
// reached (marked "*" when it reached the target, which ends the play early), the
// stressing thoughts caught and the game seconds played.

#include <cstdint>
#include <filesystem>

namespace YOLT::Velmora {

// Prints the rows to stdout; the number of plays that did not reach their results.
int PrintMeditationBalance(const std::filesystem::path& content, uint32_t seed);

} // namespace YOLT::Velmora
