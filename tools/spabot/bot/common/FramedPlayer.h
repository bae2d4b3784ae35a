#pragma once

// An activity player that also watches: it hands every turn to the player it wraps and,
// every everyMs of the activity's game time, runs its watch (a frame drawn, a clock
// looked at) before the turn. Shooting makes one whose watch names the frames of a play
// for a screenshot writer.

#include "tools/support/session/ActivityPlayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace YOLT::Velmora {

class FramedPlayer : public ActivityPlayer
{
public:
    // The watch is told the activity's game time of the turn.
    FramedPlayer(ActivityPlayer& player, int64_t everyMs,
                 std::function<void(int64_t activityMs)> watch)
        : mPlayer(player), mEveryMs(everyMs), mWatch(std::move(watch))
    {
    }
    FramedPlayer(ActivityPlayer& player, int64_t everyMs, std::function<void()> watch)
        : FramedPlayer(player, everyMs, [watch = std::move(watch)](int64_t) { watch(); })
    {
    }

    // A player whose watch tells shoot the moment of a frame to write, as DayPlayer names
    // a day's: "start" on the first turn, then "<seconds>s" every everyMs of the
    // activity's game time (with everyMs 0, none).
    static FramedPlayer Shooting(ActivityPlayer& player, int64_t everyMs,
                                 std::function<void(const std::string& moment)> shoot);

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
    std::function<void(int64_t)> mWatch;
    int64_t mNextWatchMs = 0;
};

} // namespace YOLT::Velmora
