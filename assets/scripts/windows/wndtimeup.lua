-- The notice at the end of a minigame's time: "Time's up!" across a cream panel without a
-- title band. It closes by itself after a second and a half, or on any key; the
-- minigame's results follow.
MakeDialog {
    Bitmap { name = "panel", image = "common/gui/message_panel.png", alpha = true,
             x = 170, y = 225 },
    Text { name = "timeup", x = 190, y = 258, w = 420, h = 80,
           label = "#" .. GetString("minigame_time_up"),
           font = { "fonts/arial_rounded.mvec", 34, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    WndMessage { name = "WndMessage", x = 0, y = 0, w = 800, h = 600, countDown = 1500,
                 resetTimer = 0 },
}
