// The whole game's picture fitted into a wide full screen: a dialog's button is hit where
// the player sees it, the pointer's window pixels mapped back through the display's fit
// (as the event pump maps every mouse event) and handed to the window manager.

#include "engine/foundation/app/TEvent.h"
#include "engine/foundation/app/TPlatform.h"
#include "engine/graphics/TDisplaySetup.h"
#include "engine/graphics/TDxDisplayHandler.h"
#include "engine/ui/manager/TWindowManager.h"
#include "engine/ui/window/TModalWindow.h"
#include "tests/support/DisplayTestSupport.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/TEngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FittedScreenInput = EngineStateTest;

// A move, a press and a release of the left button at window pixel (windowX, windowY),
// each placed in display pixels by the display as the event pump places them.
void Click(TWindowManager& windows, int windowX, int windowY)
{
    TDisplaySetup& display = TDxDisplayHandler::Get()->GetSetup();
    display.UpdateWindowBounds();
    const TDisplaySeam::TPoint point = display.MoveMouse(windowX, windowY);
    for (const int type : {TEvent::kMouseMove, TEvent::kLeftDown, TEvent::kLeftUp}) {
        TEvent event;
        event.type = type;
        event.x = point.x;
        event.y = point.y;
        windows.HandleEvent(event);
    }
}

// A 40 x 30 button at (600, 400) of the 800 x 600 screen, on desktops of three shapes.
// Seen at its fitted place the click hits it; where a stretched picture would have shown
// it (x scaled by the desktop's width alone), the click misses on the wide ones.
TEST_F(FittedScreenInput, ADialogsButtonIsHitAtItsFittedPlaceOnEveryShapeOfScreen)
{
    const struct
    {
        int width;
        int height;
        int fittedX; // the button's centre (620, 415) in window pixels
        int fittedY;
    } desktops[] = {
        {1024, 768, 794, 531},   // 4:3: the whole screen, scale 1.28
        {1280, 800, 933, 553},   // 16:10: 1067 wide from x 106
        {1920, 1080, 1356, 747}, // 16:9: 1440 wide from x 240
    };
    for (const auto& desktop : desktops) {
        SCOPED_TRACE(std::to_string(desktop.width) + " x " + std::to_string(desktop.height));
        TFakeScreen screen;
        screen.desktop = {desktop.width, desktop.height, 60};
        TEngineFixture engine;
        engine.WriteContent("dlg/wide.lua",
                            "MakeDialog { Button { name = 'ok', x = 600, y = 400, w = 40, h = 30, "
                            "command = function() gClicks = (gClicks or 0) + 1 end } }");
        engine.WriteContent("scripts/main.lua", "return function() DoModal('dlg/wide.lua') end");
        TEngineFixture::TOptions options;
        options.width = 0; // no display yet: the first one comes from the fake
        ASSERT_TRUE(engine.Start(options));
        TFakeOutputScope fake(screen);
        engine.Platform().SetDisplay(800, 600, true);
        ASSERT_TRUE(engine.Platform().IsFullScreen());
        ASSERT_EQ(screen.windowWidth, desktop.width);
        ASSERT_TRUE(
            engine.Windows().RunScriptFile(engine.Windows().GetRootWindow(), "scripts/main.lua"));
        engine.Step(16);
        ASSERT_NE(engine.Windows().GetTopModal()->FindChild("ok"), nullptr);
        engine.Step(16);

        Click(engine.Windows(), desktop.fittedX, desktop.fittedY);
        engine.Step(16);
        EXPECT_EQ(engine.WindowScript().GetGlobalNumber("gClicks"), 1) << "at its fitted place";

        const int stretchedX = 620 * desktop.width / 800;
        Click(engine.Windows(), stretchedX, desktop.fittedY);
        engine.Step(16);
        const int expected = desktop.width * 3 == desktop.height * 4 ? 2 : 1;
        EXPECT_EQ(engine.WindowScript().GetGlobalNumber("gClicks"), expected)
            << "where a stretched picture would show it";
        engine.Stop();
    }
}

} // namespace
