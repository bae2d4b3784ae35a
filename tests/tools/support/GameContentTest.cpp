// The tools that run the game or its content, moved out of their build folder: each says
// in one line where it looked and what to pass, and does nothing else; given the content
// that way, it reads it.

#include "tests/tools/ToolTest.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MovedTool : public ToolTest
{
protected:
    // The tool, linked (or else copied) into moved/tools/ of the test's folder.
    std::string Move(const std::string& tool) const
    {
        const fs::path to = mFolder / "moved" / "tools" / tool;
        fs::create_directories(to.parent_path());
        std::error_code error;
        fs::create_hard_link(ToolPath(tool), to, error);
        if (error)
            fs::copy_file(ToolPath(tool), to);
        return to.string();
    }
};

TEST_F(MovedTool, SaysWhereItLookedAndWhatToPass)
{
    const struct
    {
        const char* tool;
        std::vector<std::string> arguments;
        const char* how;
    } cases[] = {
        {"spabot", {"--activity", "spa1"}, "--content DIR"},
        {"recordmaker", {"--data", "out", "--won", "3"}, "--content DIR"},
        {"particledemo", {"out", "1"}, "--content DIR"},
        {"windowplayer", {"--day", "spa1:1"}, "-- -wd=DIR"},
    };
    const std::string moved = fs::canonical(mFolder / ".").string() + "/moved";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        const TToolResult result = RunProgram(Move(c.tool), c.arguments);
        EXPECT_EQ(result.mStatus, 1);
        EXPECT_EQ(result.mErr, std::string(c.tool) + ": no game content: " + moved +
                                   "/assets/ is missing; pass " + c.how +
                                   ", the folder that holds assets/\n");
        EXPECT_EQ(result.mOut, "");
        EXPECT_FALSE(fs::exists(mFolder / "out"));
    }
}

// What the line says to pass is what the tool then reads: windowplayer refuses a day of
// the content's catalogue, which it could only know from the content given.
TEST_F(MovedTool, ReadsTheContentItIsGiven)
{
    RunTheGameHeadless();
    const TToolResult result = RunProgram(
        Move("windowplayer"), {"--day", "spa99:1", "--", std::string("-wd=") + VELMORA_BINARY_DIR});
    EXPECT_EQ(result.mStatus, 1);
    EXPECT_NE(result.mErr.find("windowplayer: cannot play spa99 1: \"spa99\" is not in the "
                               "catalogue\n"),
              std::string::npos)
        << result.mErr;
}

} // namespace
