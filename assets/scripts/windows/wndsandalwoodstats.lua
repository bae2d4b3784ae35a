-- The sandalwood grove's results, over the grove: the mentor on the right, and on the
-- panel whether the play was won, the orders completed, the reward each order earned and
-- the incense taken home (the score). A crown shows over the panel at the expert's mark.
-- The game fills the named windows ("WndEndOfGameStats" and its children). OK goes on.
local kBrown = Color(110, 66, 38)
local kCream = Color(255, 252, 240)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    YoltBitmap { name = "bmpPanel", image = "common/screens/stats/stats_panel.png", x = 90, y = 70 },
    WndSandalwoodStats { name = "WndEndOfGameStats", x = 0, y = 0, w = 800, h = 600,
        YoltText { name = "txtTitle", x = 110, y = 84, w = 580, h = 40, label = "",
                   font = { kFont, 28, kCream }, flags = kPushButtonAlignment },
        Bitmap { name = "bmpMentor", x = 514, y = 150 },
        YoltText { name = "txtStageCompletion", x = 130, y = 150, w = 340, h = 50, label = "",
                   font = { kFont, 28, kBrown }, flags = kPushButtonAlignment },
        Text { name = "lblCorrect", x = 150, y = 222, w = 220, h = 30,
               label = "sandalwood_stats_orders", font = { kFont, 20, kBrown },
               flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtCorrect", x = 370, y = 222, w = 90, h = 30, label = "",
                   font = { kFont, 20, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Text { name = "lblMultiplier", x = 150, y = 258, w = 220, h = 30,
               label = "sandalwood_stats_reward", font = { kFont, 20, kBrown },
               flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtMultiplier", x = 370, y = 258, w = 90, h = 30, label = "",
                   font = { kFont, 20, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Text { name = "lblIncense", x = 150, y = 300, w = 220, h = 34,
               label = "sandalwood_stats_incense", font = { kFont, 24, kBrown },
               flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtIncense", x = 370, y = 300, w = 90, h = 34, label = "",
                   font = { kFont, 24, kBrown }, flags = kHAlignRight + kVAlignCenter },
    },
    YoltButton { name = "btnOk", x = 330, y = 420, label = "btn_ok", close = true,
                 graphics = { "common/gui/button_up.png", "common/gui/button_over.png",
                              "common/gui/button_down.png" },
                 font = { kFont, 24, Color(255, 255, 255) } },
}
