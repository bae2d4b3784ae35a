-- The flow test's menu, where a finished activity fades back to: a title on the calm
-- backdrop, Play (the fade into the loading window of the flow minigame), Play on (the
-- same minigame, which leads into the catalogue's level after its results) and Quit (the
-- end of the program).
local buttonArt = { "common/gui/button_up.png", "common/gui/button_down.png",
                    "common/gui/button_over.png" }
local buttonFont = { "fonts/arial_rounded.mvec", 24, Color(255, 255, 255) }
MakeDialog {
    Bitmap { name = "background", image = "common/screens/calm_bg.png", x = 0, y = 0 },
    Text { name = "testmenu", x = 100, y = 200, w = 600, h = 60, label = "#Flow test menu",
           font = { "fonts/arial_rounded.mvec", 40, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    YoltButton { name = "btnPlay", x = 200, y = 400, graphics = buttonArt, label = "#Play",
                 font = buttonFont, command = function() StartFlowMiniGame() end },
    YoltButton { name = "btnPlayOn", x = 310, y = 480, graphics = buttonArt, label = "#Play on",
                 font = buttonFont, command = function() StartFlowMiniGameIntoLevel() end },
    YoltButton { name = "btnQuit", x = 420, y = 400, graphics = buttonArt, label = "#Quit",
                 font = buttonFont,
                 command = function() PostMessage(CreateNamedMessage(kQuitNow, "")) end },
}
