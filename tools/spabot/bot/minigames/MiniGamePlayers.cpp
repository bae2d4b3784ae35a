/*
 * Builds one player of each kind and hands a catalogue entry to the first one that accepts it.
 * Seed and slow pace reach every player through ActivityPlayer's own setters, while a person's
 * pace goes through setters stored per player by Add, since SetProfile is declared on each player
 * type rather than on the base.
 */
#include "tools/spabot/bot/minigames/MiniGamePlayers.h"

#include "game/core/activity/ActivityInfo.h"
#include "tools/spabot/bot/minigames/MeditationPlayer.h"
#include "tools/spabot/bot/minigames/MixerPlayer.h"
#include "tools/spabot/bot/minigames/SandalwoodPlayer.h"

namespace YOLT::Velmora {

MiniGamePlayers::MiniGamePlayers()
{
    Add(std::make_unique<MixerPlayer>());
    Add(std::make_unique<MeditationPlayer>());
    Add(std::make_unique<SandalwoodPlayer>());
}

// The lambda keeps a raw pointer, which stays valid because moving the unique_ptr into mPlayers
// leaves the object where it is, and mPlayers owns it for the players' lifetime.
template <class Player> void MiniGamePlayers::Add(std::unique_ptr<Player> player)
{
    Player* paced = player.get();
    mSetProfiles.push_back(
        [paced](const std::optional<HumanProfile>& profile) { paced->SetProfile(profile); });
    mPlayers.push_back(std::move(player));
}

void MiniGamePlayers::SetProfile(const std::optional<HumanProfile>& profile)
{
    for (const auto& set : mSetProfiles)
        set(profile);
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

// Players are asked in the order they were added (Mixer, meditation, sandalwood), so the first one
// that accepts wins.
ActivityPlayer* MiniGamePlayers::Find(const Core::ActivityInfo& activity) const
{
    for (const std::unique_ptr<ActivityPlayer>& player : mPlayers) {
        if (player->Accepts(activity))
            return player.get();
    }
    return nullptr;
}

} // namespace YOLT::Velmora
