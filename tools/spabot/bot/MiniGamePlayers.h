#pragma once

// The players of the catalogue's minigames, one of each kind (the Mixer, the meditation,
// the sandalwood grove), and the one that plays a given catalogue entry. They share a
// seed and a pace.

#include "tools/support/session/ActivityPlayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace YOLT::Core {
struct ActivityInfo;
}

namespace YOLT::Velmora {

class MiniGamePlayers
{
public:
    MiniGamePlayers();

    void SetSlow(bool slow);
    void SetSeed(uint32_t seed);
    // The player that plays activity, or null when none does.
    ActivityPlayer* Find(const Core::ActivityInfo& activity) const;

private:
    std::vector<std::unique_ptr<ActivityPlayer>> mPlayers;
};

} // namespace YOLT::Velmora
