-- The flow test minigame's results: the panel with its mentor and an OK button.
MakeDialog {
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    Text { name = "results", x = 190, y = 200, w = 420, h = 60, label = "#Results",
           font = { "fonts/arial_rounded.mvec", 34, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    WndFlowStats { name = "WndEndOfGameStats", x = 0, y = 0, w = 800, h = 600,
        Bitmap { name = "bmpMentor", x = 360, y = 270 } },
    YoltButton { name = "btnOk", x = 310, y = 330, label = "#OK", close = true,
                 graphics = { "common/gui/button_up.png", "common/gui/button_down.png",
                              "common/gui/button_over.png" },
                 font = { "fonts/arial_rounded.mvec", 24, Color(255, 255, 255) } },
}
