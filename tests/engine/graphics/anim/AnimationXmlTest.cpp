/*
 * Checks that LoadAnimationXml refuses an animation file that lacks a required element, a file
 * that cannot be opened, or a frame coordinate out of range, and that each refusal logs exactly
 * one line naming the path.
 */
#include "engine/graphics/anim/AnimationXml.h"

#include "engine/graphics/anim/AnimationLogLines.h"
#include "engine/graphics/anim/TAnimationData.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/ImageFolder.h"
#include "tests/support/LogLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AnimationXmlTest = EngineStateTest;

TEST_F(AnimationXmlTest, FilesMissingAPartAreRefusedWithTheirMessage)
{
    // One valid frame, so the case without an img element still has a frame list to read.
    const std::string frames = "<framelist><frame w=\"4\" h=\"4\"/></framelist>";
    struct TCase
    {
        const char* name;
        std::string text;
        const char* message; // of the path
        int frames;          // read all the same
    } cases[] = {
        {"no sequence", "<sequenze/>", kAnimationXmlNoSequenceLog, 0},
        {"no img", "<sequence>" + frames + "</sequence>", kAnimationXmlNoImageLog, 1},
        {"no framelist", "<sequence><img/></sequence>", kAnimationXmlNoFrameListLog, 0},
        {"no frame", "<sequence><img/><framelist><fram/></framelist></sequence>",
         kAnimationXmlNoFramesLog, 0},
    };
    TImageFolder folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named after the case, so each log line names a distinct
        // path.
        folder.Put(std::string(c.name) + ".xml", c.text);
        TAnimationData data;
        const std::string path = "user:" + std::string(c.name) + ".xml";
        EXPECT_FALSE(LoadAnimationXml(path.c_str(), data));
        // A refusal keeps the frames read before it: the case without an img element holds its one
        // frame.
        EXPECT_EQ(data.GetFrameCount(), c.frames);
        // The message is a printf format that takes the path; a count of exactly 1 also fails if
        // the same message is logged twice.
        EXPECT_EQ(folder.CountLogLines(TString::Printf(c.message, path.c_str()).CStr()), 1);
    }
    TAnimationData data;
    // No file is written under this name, so the load fails when opening the file.
    EXPECT_FALSE(LoadAnimationXml("user:absent.xml", data));
    EXPECT_EQ(folder.CountLogLines(LogLine(kAnimationCannotOpenLog, "user:absent.xml")), 1);

    // A coordinate this large is refused with kAnimationOutOfRange.
    folder.Put("far.xml",
               "<sequence><img/><framelist><frame x=\"99999999\"/></framelist></sequence>");
    EXPECT_FALSE(LoadAnimationXml("user:far.xml", data));
    EXPECT_EQ(
        folder.CountLogLines(LogLine(kAnimationRefusedLog, "user:far.xml", kAnimationOutOfRange)),
        1);
}

} // namespace
