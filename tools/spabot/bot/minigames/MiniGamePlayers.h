#pragma once

// The players of the catalogue's minigames, one of each kind (the Mixer, the meditation,
// the sandalwood grove), and the one that plays a given catalogue entry. They share a
// seed and a pace (the bot's own, slow, or a person's: SetProfile).

#include "tools/spabot/bot/common/HumanPace.h"
#include "tools/support/session/ActivityPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    void SetProfile(const std::optional<HumanProfile>& profile);
    // The player that plays activity, or null when none does.
    ActivityPlayer* Find(const Core::ActivityInfo& activity) const;

private:
    template <class Player> void Add(std::unique_ptr<Player> player);

    std::vector<std::unique_ptr<ActivityPlayer>> mPlayers;
    std::vector<std::function<void(const std::optional<HumanProfile>&)>> mSetProfiles;
};

} // namespace YOLT::Velmora
