-- The notice at the end of a minigame's time: "Time's up!" on the cream body of the
-- dialog panel. It closes by itself after a second and a half, or on any key; the
-- minigame's results follow.
MakeDialog {
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    Text { name = "timeup", x = 190, y = 290, w = 420, h = 80,
           label = "#" .. GetString("minigame_time_up"),
           font = { "fonts/arial_rounded.mvec", 34, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    WndMessage { name = "WndMessage", x = 0, y = 0, w = 800, h = 600, countDown = 1500,
                 resetTimer = 0 },
}
