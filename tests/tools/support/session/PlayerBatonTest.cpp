// The turns between a game's loop and a player on its own thread: they alternate, never
// overlap; a play that returns leaves the loop's turns to the loop; the loop's end lets
// the play run to its end before End returns.

#include "tools/support/session/PlayerBaton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using YOLT::Velmora::PlayerBaton;

TEST(PlayerBaton, TheLoopAndThePlayerTakeTurnsUntilTheLoopEnds)
{
    std::string turns; // written by both sides, never at once
    PlayerBaton baton;
    baton.Start([&] {
        do
            turns += 'p';
        while (baton.NextTurn());
        turns += 'e'; // the loop has ended: the play runs on alone
    });
    for (int turn = 0; turn < 3; ++turn) {
        turns += 'g';
        baton.PlayTurn();
    }
    baton.End();
    EXPECT_EQ(turns, "gpgpgpe");
    EXPECT_TRUE(baton.IsEnded());
}

TEST(PlayerBaton, APlayThatReturnsLeavesEveryLaterTurnToTheLoop)
{
    std::string turns;
    PlayerBaton baton;
    baton.Start([&] {
        turns += 'p';
        baton.NextTurn();
        turns += 'q';
    });
    for (int turn = 0; turn < 4; ++turn) {
        turns += 'g';
        baton.PlayTurn();
    }
    baton.End();
    EXPECT_EQ(turns, "gpgqgg");
}

TEST(PlayerBaton, ALoopThatEndsBeforeItsFirstTurnStillLetsThePlayEnd)
{
    bool nextTurn = true;
    PlayerBaton baton;
    baton.Start([&] { nextTurn = baton.NextTurn(); });
    baton.End();
    EXPECT_FALSE(nextTurn);
    // Without a thread there is nothing to hand a turn to.
    PlayerBaton idle;
    idle.PlayTurn();
    idle.End();
}

} // namespace
