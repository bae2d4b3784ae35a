#pragma once

// The dressing room visited as a player visits it, once it runs (started by the session,
// the level selector or the wardrobe's note): its player (CustomizePlayer) clicks every
// unlocked item and then Done, which keeps her look and closes the room, taking its turns
// once the room's fade-in is over. A dialog over the room is answered as DialogAnswers
// answers one.

#include "tools/spabot/bot/common/DayResult.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace YOLT::Velmora {

class CustomizePlayer;
class GameSession;

class WardrobeVisit
{
public:
    // Game time the room gets to open, and then to close after its player's Done; its
    // player needs a few seconds, a slow one a minute.
    static constexpr int64_t kMostMs = 10 * 60 * 1000;

    WardrobeVisit(GameSession& session, CustomizePlayer& player)
        : mSession(session), mPlayer(player)
    {
    }
    // Frames of the visit: shoot is told each moment, "start", "<seconds>s" every everyMs
    // of the room's game time (FramedPlayer::Shooting) and "dressed" once every item was
    // clicked, before Done.
    void SetShots(int64_t everyMs, std::function<void(const std::string& moment)> shoot)
    {
        mShotsEveryMs = everyMs;
        mShoot = std::move(shoot);
    }

    // Waits for the room to open and plays it until it has closed: the result, its key
    // the room's catalogue key, its clicks the items clicked; not finished, with the
    // reason, when it stopped on the way.
    DayResult Play();

private:
    void Shoot(const std::string& moment) const;

    GameSession& mSession;
    CustomizePlayer& mPlayer;
    int64_t mShotsEveryMs = 0;
    std::function<void(const std::string&)> mShoot;
};

} // namespace YOLT::Velmora
