/*
 * Owns one player per minigame kind and passes the pace and the seed to each. Find returns the
 * first player, in the order Mixer, meditation, sandalwood, whose Accepts takes the activity, so
 * that order decides if more than one would accept.
 */
#include "tools/spabot/bot/MiniGamePlayers.h"

#include "game/core/activity/ActivityInfo.h"
#include "tools/spabot/bot/MeditationPlayer.h"
#include "tools/spabot/bot/MixerPlayer.h"
#include "tools/spabot/bot/SandalwoodPlayer.h"

namespace YOLT::Velmora {

MiniGamePlayers::MiniGamePlayers()
{
    mPlayers.push_back(std::make_unique<MixerPlayer>());
    mPlayers.push_back(std::make_unique<MeditationPlayer>());
    mPlayers.push_back(std::make_unique<SandalwoodPlayer>());
}

void MiniGamePlayers::SetSlow(bool slow)
{
    for (const std::unique_ptr<ActivityPlayer>& player : mPlayers)
        player->SetSlow(slow);
}

void MiniGamePlayers::SetSeed(uint32_t seed)
{
    for (const std::unique_ptr<ActivityPlayer>& player : mPlayers)
        player->SetSeed(seed);
}

ActivityPlayer* MiniGamePlayers::Find(const Core::ActivityInfo& activity) const
{
    for (const std::unique_ptr<ActivityPlayer>& player : mPlayers) {
        if (player->Accepts(activity))
            return player.get();
    }
    // When no player accepts the activity, the caller gets null.
    return nullptr;
}

} // namespace YOLT::Velmora
