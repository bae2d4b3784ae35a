-- The end of the tutorial, once the first guest has left and the changing room has its
-- robes again: a panel of praise, and "Open the spa" to start the day.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

MakeDialog {
    WndTutorialButton { name = "TutorialEndWindow", x = 170, y = 180, w = 460, h = 240,
        Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
                 x = 0, y = 0 },
        Text { name = "txtTitle", x = 20, y = 18, w = 420, h = 40,
               label = "tutorial_end_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtEnd", x = 36, y = 74, w = 388, h = 70, label = "tutorial_end_text",
               font = { kFont, 20, kBrown }, flags = kPushButtonAlignment },
        YoltButton { name = "btnDone", x = 140, y = 160, graphics = buttonArt,
                     label = "tutorial_btn_done", font = { kFont, 22, Color(255, 255, 255) },
                     close = true, default = true, sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg" },
    },
}
