/*
 * Shooting builds a FramedPlayer whose watch calls shoot with "start" on its first run. When
 * everyMs is positive, it also calls shoot with the whole seconds of activity time, e.g. 12500 ms
 * gives "12s". When everyMs is zero or less, the interval is so long that only the first turn
 * shoots. Turn runs the watch before the wrapped player's turn.
 */
#include "tools/spabot/bot/common/FramedPlayer.h"

namespace YOLT::Velmora {

namespace {

// The watch's interval when only the start is watched: longer than any activity.
constexpr int64_t kOnlyAtStartMs = int64_t{1} << 40;

} // namespace

FramedPlayer FramedPlayer::Shooting(ActivityPlayer& player, int64_t everyMs,
                                    std::function<void(const std::string& moment)> shoot)
{
    return FramedPlayer(
        player, everyMs > 0 ? everyMs : kOnlyAtStartMs,
        [shoot = std::move(shoot), everyMs, started = false](int64_t activityMs) mutable {
            if (!started) {
                started = true;
                shoot("start");
            }
            if (everyMs > 0)
                shoot(std::to_string(activityMs / 1000) + "s");
        });
}

void FramedPlayer::Begin(GameSession& session)
{
    mNextWatchMs = 0;
    mPlayer.Begin(session);
}

bool FramedPlayer::Turn(GameSession& session, int64_t activityMs)
{
    if (mWatch && mEveryMs > 0 && activityMs >= mNextWatchMs) {
        mWatch(activityMs);
        mNextWatchMs = activityMs + mEveryMs;
    }
    return mPlayer.Turn(session, activityMs);
}

} // namespace YOLT::Velmora
