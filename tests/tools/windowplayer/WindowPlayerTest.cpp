// windowplayer as its users start it: from any folder it reads the build's content beside
// its own folder, and a day or minigame the catalogue does not let its players play is
// refused with the reason, as spabot refuses it, before anything is played; the game it
// opened ends.

#include "tests/tools/ToolTest.h"

#include <string>
#include <vector>

namespace {

using WindowPlayerTest = ToolTest;

TEST_F(WindowPlayerTest, RefusesWhatTheCatalogueLacksAndEnds)
{
    RunTheGameHeadless();
    const struct
    {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--day", "spa99:1"}, "cannot play spa99 1: \"spa99\" is not in the catalogue"},
        {{"--day", "spa1:1", "--day", "MeditationMiniGame:4"},
         "cannot play MeditationMiniGame 4: \"MeditationMiniGame\" has no tier 4 in the catalogue"},
        {{"--day", "Sandalwood:1"},
         "cannot play Sandalwood 1: \"Sandalwood\" has no days (--minigame plays it)"},
        {{"--minigame", "Mixer9"}, "cannot play Mixer9: \"Mixer9\" is not in the catalogue"},
        {{"--minigame", "spa1"}, "cannot play spa1: \"spa1\" is no minigame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const TToolResult result = Run("windowplayer", c.arguments);
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_NE(result.mErr.find(std::string("windowplayer: ") + c.said + "\n"),
                  std::string::npos)
            << result.mErr;
        EXPECT_EQ(result.mOut.find("player:"), std::string::npos) << result.mOut;
    }
}

} // namespace
