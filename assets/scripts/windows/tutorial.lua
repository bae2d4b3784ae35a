-- The welcome to the tutorial, over the room before the first guest is led in: a panel
-- ("TutorialWindow") saying that the notes in the corner and the arrows show what to do
-- next. "Let's start" closes it and the guest comes in; "Skip" leaves the lesson out and
-- the day begins at once (FinishTutorial).
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
local buttonFont = { kFont, 22, Color(255, 255, 255) }

MakeDialog {
    WndTutorialButton { name = "TutorialWindow", x = 170, y = 180, w = 460, h = 240,
        Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
                 x = 0, y = 0 },
        Text { name = "txtTitle", x = 20, y = 18, w = 420, h = 40, label = "tutorial_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtWelcome", x = 36, y = 74, w = 388, h = 70, label = "tutorial_text",
               font = { kFont, 20, kBrown }, flags = kPushButtonAlignment },
        YoltButton { name = "btnStart", x = 35, y = 160, graphics = buttonArt,
                     label = "tutorial_btn_start", font = buttonFont, close = true,
                     default = true, sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg" },
        YoltButton { name = "btnSkip", x = 245, y = 160, graphics = buttonArt,
                     label = "tutorial_btn_skip", font = buttonFont, close = true,
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function() FinishTutorial() end },
    },
}
