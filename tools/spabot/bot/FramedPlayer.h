#pragma once

// An activity player that also watches: it hands every turn to the player it wraps and,
// every everyMs of the activity's game time, runs its watch (a frame drawn, a clock
// looked at) before the turn.

#include "tools/support/session/ActivityPlayer.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace YOLT::Velmora {

class FramedPlayer : public ActivityPlayer
{
public:
    FramedPlayer(ActivityPlayer& player, int64_t everyMs, std::function<void()> watch)
        : mPlayer(player), mEveryMs(everyMs), mWatch(std::move(watch))
    {
    }

    bool Accepts(const Core::ActivityInfo& activity) const override
    {
        return mPlayer.Accepts(activity);
    }
    void Begin(GameSession& session) override;
    bool Turn(GameSession& session, int64_t activityMs) override;
    ActivityResult Result() const override { return mPlayer.Result(); }

private:
    ActivityPlayer& mPlayer;
    int64_t mEveryMs;
    std::function<void()> mWatch;
    int64_t mNextWatchMs = 0;
};

} // namespace YOLT::Velmora
