-- The flow test's time-up notice: the words on the panel's cream body; it closes by
-- itself after a second and a half and leaves the activity's clock alone.
MakeDialog {
    Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
             x = 170, y = 180 },
    Text { name = "timeup", x = 190, y = 290, w = 420, h = 80, label = "#Time's up!",
           font = { "fonts/arial_rounded.mvec", 34, Color(110, 66, 38) },
           flags = kPushButtonAlignment },
    WndMessage { name = "WndMessage", x = 0, y = 0, w = 800, h = 600, countDown = 1500,
                 resetTimer = 0 },
}
