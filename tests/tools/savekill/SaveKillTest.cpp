// savekill as a bounded run of the harness: a few kills at random moments of each kind of
// the game's saves, every restart reading the old or the new state.

#include "tests/tools/ToolTest.h"

#include <string>

namespace {

using SaveKillTest = ToolTest;

TEST_F(SaveKillTest, EveryRestartReadsTheOldOrTheNewState)
{
    const TToolResult result = Run("savekill", {"--kills", "21", "--seed", "5", "--data", "store"});
    EXPECT_EQ(result.mStatus, 0) << result.mOut << result.mErr;
    EXPECT_NE(result.mOut.find("savekill: 21 kills, 0 restarts read neither the old nor the new "
                               "state"),
              std::string::npos)
        << result.mOut;
    for (const char* kind : {"day end", "minigame end", "options' OK", "player made",
                             "player deleted", "player changed", "purchase"})
        EXPECT_NE(result.mOut.find(std::string("savekill: ") + kind), std::string::npos) << kind;
}

} // namespace
