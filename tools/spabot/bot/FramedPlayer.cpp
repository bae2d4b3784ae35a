/*
 * Runs the watch before the wrapped player's turn once activityMs reaches mNextWatchMs; Begin
 * resets that time, so the first turn watches.
 */
#include "tools/spabot/bot/FramedPlayer.h"

namespace YOLT::Velmora {

void FramedPlayer::Begin(GameSession& session)
{
    mNextWatchMs = 0;
    mPlayer.Begin(session);
}

bool FramedPlayer::Turn(GameSession& session, int64_t activityMs)
{
    if (mWatch && mEveryMs > 0 && activityMs >= mNextWatchMs) {
        mWatch();
        mNextWatchMs = activityMs + mEveryMs;
    }
    return mPlayer.Turn(session, activityMs);
}

} // namespace YOLT::Velmora
