#pragma once

// A minigame's player who only watches: it takes the minigame its Reader (the minigame's
// own player) takes, acts on none of its turns, so the round runs out with nothing done,
// and reads the results as that player reads them. Main thread only.

#include "tools/support/session/ActivityPlayer.h"

namespace YOLT::Velmora {

template <class Reader> class WatchingPlayer final : public ActivityPlayer
{
public:
    bool Accepts(const Core::ActivityInfo& activity) const override
    {
        return mReader.Accepts(activity);
    }
    void Begin(GameSession& /*session*/) override {}
    bool Turn(GameSession& /*session*/, int64_t /*activityMs*/) override { return true; }
    ActivityResult Result() const override { return mReader.Result(); }

private:
    Reader mReader;
};

} // namespace YOLT::Velmora
