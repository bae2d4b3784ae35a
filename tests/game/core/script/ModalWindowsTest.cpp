// Opening window scripts from code, on the tests' in-process engine.

#include "game/core/script/ModalWindows.h"

#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

namespace {

using YOLT::Core::RunDoModal;
using YOLT::Core::RunSwapToModal;

using ModalWindowsOnEngine = EngineStateTest;

// Checks that RunDoModal opens a window script from scripts/windows above the top modal, and that
// RunSwapToModal puts one in the top's place. Names carrying a quote, a backslash or a line break
// open nothing.
TEST_F(ModalWindowsOnEngine, WindowScriptsOpenAboveTheTopOrInItsPlace)
{
    EXPECT_EQ(RunDoModal("none.lua"), nullptr) << "no window script";
    TEngineFixture engine;
    engine.WriteContent("scripts/mainloop.lua",
                        "return function() DoMainWindow('scripts/windows/first.lua') end");
    for (const char* name : {"first", "second", "third"})
        engine.WriteContent(std::string("scripts/windows/") + name + ".lua",
                            std::string("MakeDialog { Window { name = '") + name +
                                "', w = 10, h = 10 } }");
    ASSERT_TRUE(engine.Start());
    TWindowManager& windows = engine.Windows();
    ASSERT_TRUE(windows.RunScriptFile(windows.GetRootWindow(), "scripts/mainloop.lua"));
    engine.Step(16);
    // The depth after the main loop opens first.lua is the baseline, and each later change is
    // checked only after a Step of 16.
    const size_t depth = windows.GetModalStack().size();
    ASSERT_NE(windows.GetTopModal()->FindChild("first"), nullptr);

    EXPECT_NE(RunDoModal("second.lua"), nullptr);
    engine.Step(16);
    EXPECT_EQ(windows.GetModalStack().size(), depth + 1);
    EXPECT_NE(windows.GetTopModal()->FindChild("second"), nullptr);

    // Swapping replaces the top, so the depth stays one above the baseline while third becomes the
    // top.
    EXPECT_NE(RunSwapToModal("third.lua"), nullptr);
    engine.Step(16);
    EXPECT_EQ(windows.GetModalStack().size(), depth + 1);
    EXPECT_NE(windows.GetTopModal()->FindChild("third"), nullptr);

    // None of these names opens a window, and the quit call inside the first never runs, so the
    // depth and the running engine are unchanged.
    for (const char* name : {"x'); PostQuitMessage(0); ('", "a\\b", "two\nlines"})
        EXPECT_EQ(RunDoModal(name), nullptr) << name;
    engine.Step(16);
    EXPECT_EQ(windows.GetModalStack().size(), depth + 1);
    EXPECT_FALSE(engine.HasQuit());
}

} // namespace
