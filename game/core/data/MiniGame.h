#pragma once

// The minigames the player's record keeps a launched flag and a best result for. A
// minigame's place in the catalogue's "minigames" (scripts/activities/activities.lua) is
// its slot in the record, so these follow the catalogue's order; a value outside them
// (a later catalogue place, a number read from data) has no slot, and the record's
// accessors refuse it with a log line.

#include <cstdint>

namespace YOLT::Core {

enum class MiniGame : int32_t
{
    Mixer,
    Meditation,
    Sandalwood
};

} // namespace YOLT::Core
