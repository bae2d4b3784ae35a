// The soak's watching player: every turn goes to the player it wraps, with the activity's
// time unchanged, and the watch runs before the turn once every everyMs of activity time
// (at once on the first turn, and again from the first turn after a new Begin), whatever
// the spacing of the turns; Accepts and Result are the wrapped player's.

#include "tools/spabot/bot/common/FramedPlayer.h"

#include "game/core/activity/ActivityInfo.h"
#include "tools/support/session/GameSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace YOLT::Velmora {
namespace {

class Recorder : public ActivityPlayer
{
public:
    bool Accepts(const Core::ActivityInfo&) const override { return accepts; }
    void Begin(GameSession&) override { events.push_back("begin"); }
    bool Turn(GameSession&, int64_t activityMs) override
    {
        events.push_back("turn " + std::to_string(activityMs));
        return true;
    }
    ActivityResult Result() const override
    {
        ActivityResult result;
        result.finished = true;
        result.score = 12.5f;
        return result;
    }

    bool accepts = true;
    std::vector<std::string> events;
};

TEST(FramedPlayerTest, TheWatchRunsEveryIntervalBeforeTheTurnsItWraps)
{
    Recorder inner;
    FramedPlayer framed(inner, 16, [&] { inner.events.push_back("watch"); });
    GameSession session; // not started: the players here never touch it
    framed.Begin(session);
    for (int64_t ms : {0, 8, 16, 24, 40, 41, 100})
        EXPECT_TRUE(framed.Turn(session, ms));
    framed.Begin(session);
    EXPECT_TRUE(framed.Turn(session, 0));
    const std::vector<std::string> expected = {
        "begin",   "watch",   "turn 0", "turn 8",   "watch", "turn 16", "turn 24", "watch",
        "turn 40", "turn 41", "watch",  "turn 100", "begin", "watch",   "turn 0"};
    EXPECT_EQ(inner.events, expected);
    EXPECT_TRUE(framed.Result().finished);
    EXPECT_EQ(framed.Result().score, 12.5f);
    inner.accepts = false;
    EXPECT_FALSE(framed.Accepts(Core::ActivityInfo{}));
}

} // namespace
} // namespace YOLT::Velmora
