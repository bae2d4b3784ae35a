-- The meditation's results, over the pavilion: the teacher on the right, and on the
-- panel the headline, the relaxing thoughts the player burst by mistake, the stressing
-- thoughts caught and what a shiatsu session is worth now (the meditation reward). The
-- game fills the named windows ("WndEndOfGameStats" and its children). OK goes on.
-- Every round of the meditation ends with the same rank, so the headline
-- ("txtStageCompletion") always reads the text of "you_won", a round's end.
local kBrown = Color(110, 66, 38)
local kCream = Color(255, 252, 240)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    YoltBitmap { name = "bmpPanel", image = "common/screens/stats/stats_panel.png", x = 90, y = 70 },
    WndMeditationStats { name = "WndEndOfGameStats", x = 0, y = 0, w = 800, h = 600,
        YoltText { name = "txtTitle", x = 110, y = 84, w = 580, h = 40, label = "",
                   font = { kFont, 28, kCream }, flags = kPushButtonAlignment },
        Bitmap { name = "bmpMentor", x = 514, y = 150 },
        YoltText { name = "txtStageCompletion", x = 130, y = 150, w = 340, h = 50, label = "",
                   font = { kFont, 28, kBrown }, flags = kPushButtonAlignment },
        Text { name = "lblDreams", x = 150, y = 222, w = 230, h = 30,
               label = "meditation_stats_dreams", font = { kFont, 20, kBrown },
               flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtDreams", x = 380, y = 222, w = 80, h = 30, label = "",
                   font = { kFont, 20, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Text { name = "lblNightmares", x = 150, y = 258, w = 230, h = 30,
               label = "meditation_stats_nightmares", font = { kFont, 20, kBrown },
               flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtNightmares", x = 380, y = 258, w = 80, h = 30, label = "",
                   font = { kFont, 20, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Text { name = "lblValue", x = 150, y = 300, w = 230, h = 34,
               label = "meditation_stats_value", font = { kFont, 24, kBrown },
               flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtValue", x = 380, y = 300, w = 80, h = 34, label = "",
                   font = { kFont, 24, kBrown }, flags = kHAlignRight + kVAlignCenter },
    },
    YoltButton { name = "btnOk", x = 330, y = 420, label = "btn_ok", close = true,
                 graphics = { "common/gui/button_up.png", "common/gui/button_over.png",
                              "common/gui/button_down.png" },
                 font = { kFont, 24, Color(255, 255, 255) } },
}
