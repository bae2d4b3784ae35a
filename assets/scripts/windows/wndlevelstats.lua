-- The results of a spa day, over the room: Jade on the left and the spa's mentor on the
-- right (each agreeing or not), between them whether the day was won, how it compares
-- with the best so far, the customers served and angered and the day's money; below, a
-- tip after a lost day or a word about the day after a won one, and the expert star.
-- The game fills the named windows ("WndLevelStats" and its children); their texts
-- appear together half a second after the window opens. Retry (shown only after a lost
-- day) plays the day again; Continue goes on.
local kBrown = Color(110, 66, 38)
local kCream = Color(255, 252, 240)
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

MakeDialog {
    YoltBitmap { name = "bmpPanel", image = "common/screens/stats/stats_panel.png", x = 90, y = 70 },
    WndLevelStats { name = "WndLevelStats", x = 0, y = 0, w = 800, h = 600, delay = 30,
                    onDelay = function() ShowAllLabels() end,
        YoltText { name = "txtTitle", x = 110, y = 84, w = 580, h = 40, label = "",
                   font = { kFont, 28, kCream }, flags = kPushButtonAlignment },
        YoltBitmap { name = "bmpJade", x = 110, y = 136 },
        YoltBitmap { name = "bmpMentor", x = 514, y = 136 },
        YoltText { name = "txtStageCompletion", x = 296, y = 140, w = 208, h = 56, label = "",
                   font = { kFont, 26, kBrown }, flags = kPushButtonAlignment },
        YoltBitmap { name = "bmpBadge", image = "common/gui/expert_mark.png", x = 391, y = 196,
                     scale = 1 },
        YoltText { name = "txtPreviousScoreComparison", x = 296, y = 220, w = 208, h = 44,
                   label = "", font = { kFont, 16, kBrown }, flags = kPushButtonAlignment },
        Text { name = "lblServed", x = 300, y = 270, w = 150, h = 24, label = "stats_served",
               font = { kFont, 17, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtServedCustomers", x = 450, y = 270, w = 50, h = 24, label = "",
                   font = { kFont, 17, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Text { name = "lblAngry", x = 300, y = 296, w = 150, h = 24, label = "stats_angry",
               font = { kFont, 17, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtAngryCustomers", x = 450, y = 296, w = 50, h = 24, label = "",
                   font = { kFont, 17, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Text { name = "lblTotal", x = 300, y = 326, w = 100, h = 28, label = "stats_total",
               font = { kFont, 21, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        YoltText { name = "txtTotal", x = 400, y = 326, w = 100, h = 28, label = "",
                   font = { kFont, 21, kBrown }, flags = kHAlignRight + kVAlignCenter },
        YoltText { name = "txtTips", x = 120, y = 352, w = 560, h = 80, label = "",
                   font = { kFont, 16, kBrown }, flags = kPushButtonAlignment },
        YoltButton { name = "btnRetry", x = 190, y = 452, graphics = buttonArt,
                     label = "btn_retry", font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     close = true, command = function() RetryLevel() end },
        YoltButton { name = "btnContinue", x = 430, y = 452, graphics = buttonArt,
                     label = "btn_continue", font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     close = true },
    },
}
