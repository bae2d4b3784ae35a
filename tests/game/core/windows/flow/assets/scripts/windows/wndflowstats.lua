-- The flow test minigame's results: the title in the panel's band, the score line the
-- results window writes (the score against the day's goal and the expert's mark), the
-- mentor when the sub-level names one, and an OK button.
MakeDialog {
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    Text { name = "results", x = 190, y = 198, w = 420, h = 40, label = "#Results",
           font = { "fonts/arial_rounded.mvec", 26, Color(255, 252, 240) },
           flags = kPushButtonAlignment },
    WndFlowStats { name = "WndEndOfGameStats", x = 0, y = 0, w = 800, h = 600,
        Bitmap { name = "bmpMentor", x = 360, y = 270 },
        YoltText { name = "txtScoreLine", x = 200, y = 262, w = 400, h = 40, label = "",
                   font = { "fonts/arial_rounded.mvec", 21, Color(110, 66, 38) },
                   flags = kPushButtonAlignment } },
    YoltButton { name = "btnOk", x = 310, y = 330, label = "#OK", close = true,
                 graphics = { "common/gui/button_up.png", "common/gui/button_down.png",
                              "common/gui/button_over.png" },
                 font = { "fonts/arial_rounded.mvec", 24, Color(255, 255, 255) } },
}
