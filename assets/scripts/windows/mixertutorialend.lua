-- The end of the Mixer's lesson, 4.5 seconds after the first right slot: a panel saying
-- the player knows the Mixer now (the game writes "reminder_mixer_8" into
-- "txtTutorialComplete") and "Start mixing", after which the countdown runs.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    MixerTutorialButtonWindow { name = "TutorialWindowComplete", x = 170, y = 180, w = 460, h = 240,
        Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
                 x = 0, y = 0 },
        Text { name = "txtTitle", x = 20, y = 18, w = 420, h = 40, label = "mixer_tutorial_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtTutorialComplete", x = 36, y = 74, w = 388, h = 76, label = "",
               font = { kFont, 20, kBrown }, flags = kPushButtonAlignment },
        YoltButton { name = "btnDone", x = 140, y = 160,
                     graphics = { "common/gui/button_up.png", "common/gui/button_over.png",
                                  "common/gui/button_down.png" },
                     label = "mixer_tutorial_btn_done", font = { kFont, 22, Color(255, 255, 255) },
                     close = true, default = true, sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg" },
    },
}
