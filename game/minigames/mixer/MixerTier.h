#pragma once

// The Mixer's progress tier, from the highest level the player has reached (0-based, read
// as unsigned so that a record without progress counts as far along): at most 3 gives
// tier 1, 4 to 6 tier 2, 7 and beyond tier 3. The tier sets a bottle's worth (tier x the
// sub-level's multiplier), which treatment kinds a game yields (tier 1: chocolate; tier 2:
// and aloe; tier 3: and butter) and the bottle colour cycle.

#include <cstdint>

namespace YOLT::MixerMinigame {

inline int32_t TierForHighestLevel(int32_t highestLevel)
{
    const auto level = static_cast<uint32_t>(highestLevel);
    if (level <= 3)
        return 1;
    if (level <= 6)
        return 2;
    return 3;
}

} // namespace YOLT::MixerMinigame
