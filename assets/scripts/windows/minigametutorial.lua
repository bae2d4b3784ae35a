-- The tutorial of a minigame, over its play area while the countdown waits: a panel
-- saying that the notes show what to do next. "Start" closes it; the minigame's own
-- notes take over from there.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    Text { name = "txtTitle", x = 190, y = 198, w = 420, h = 40,
           label = "minigame_tutorial_title", font = { kFont, 26, Color(255, 252, 240) },
           flags = kPushButtonAlignment },
    Text { name = "txtHowTo", x = 206, y = 254, w = 388, h = 70,
           label = "minigame_tutorial_text", font = { kFont, 20, kBrown },
           flags = kPushButtonAlignment },
    YoltButton { name = "btnStart", x = 310, y = 340,
                 graphics = { "common/gui/button_up.png", "common/gui/button_over.png",
                              "common/gui/button_down.png" },
                 label = "minigame_tutorial_btn", font = { kFont, 22, Color(255, 255, 255) },
                 close = true, default = true, sound = "audio/sfx/sfx_button_press.ogg",
                 rolloversound = "audio/sfx/sfx_button_over.ogg" },
}
