-- The results of a spa day, over the room: Jade on the left and the spa's mentor on the
-- right (each agreeing or not), between them whether the day was won with the expert
-- star under it, how it compares with the best so far, the guests served, those who paid
-- out of hearts and those sent home unserved at the day's end, the day's two goals and
-- its money; below, a tip after a lost day or a word about the day
-- after a won one. The game fills the named windows ("WndLevelStats" and its children;
-- the portraits take the size of their pictures); their texts appear together half a
-- second after the window opens. Retry (shown only after a lost day) plays the day
-- again; Continue goes on.
local kBrown = Color(110, 66, 38)
local kCream = Color(255, 252, 240)
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

-- A row of the middle column: its label on the left, the game's value on the right; the
-- value's box takes what the label leaves of the 200 pixels, ending at x 500 (or, given
-- a width, sooner).
local function Row(label, value, y, size, labelWidth, valueWidth)
    labelWidth = labelWidth or 130
    return Text { name = "lbl" .. value, x = 300, y = y, w = labelWidth, h = size + 8,
                  label = label, font = { kFont, size, kBrown },
                  flags = kHAlignLeft + kVAlignCenter },
           YoltText { name = value, x = 300 + labelWidth, y = y,
                      w = valueWidth or 200 - labelWidth, h = size + 8, label = "",
                      font = { kFont, size, kBrown }, flags = kHAlignRight + kVAlignCenter }
end

local servedLabel, served = Row("stats_served", "txtServedCustomers", 280, 15, 150)
local angryLabel, angry = Row("stats_angry", "txtAngryCustomers", 300, 15, 150)
local sentLabel, sent = Row("stats_sent_home", "txtSentHomeCustomers", 320, 15, 150)
local goalLabel, goal = Row("stats_goal", "txtMinimumScore", 340, 15)
local expertLabel, expert = Row("stats_expert_goal", "txtExpertScore", 360, 15)
-- The day's money: "Total" is short and the sum can run to five figures at this size;
-- its cents follow it smaller, as on the score bar.
local totalLabel, total = Row("stats_total", "txtTotal", 384, 21, 76, 100)
local totalCents = YoltText { name = "txtTotalCents", x = 474, y = 387, w = 28, h = 20,
                              label = "", font = { kFont, 15, kBrown },
                              flags = kHAlignLeft + kVAlignCenter }

MakeDialog {
    YoltBitmap { name = "bmpPanel", image = "common/screens/stats/stats_panel.png", x = 90, y = 70 },
    WndLevelStats { name = "WndLevelStats", x = 0, y = 0, w = 800, h = 600, delay = 30,
                    onDelay = function() ShowAllLabels() end,
        YoltText { name = "txtTitle", x = 110, y = 84, w = 580, h = 40, label = "",
                   font = { kFont, 28, kCream }, flags = kPushButtonAlignment },
        YoltBitmap { name = "bmpJade", x = 112, y = 150 },
        YoltBitmap { name = "bmpMentor", x = 512, y = 150 },
        YoltText { name = "txtStageCompletion", x = 296, y = 134, w = 208, h = 44, label = "",
                   font = { kFont, 26, kBrown }, flags = kPushButtonAlignment },
        YoltBitmap { name = "bmpBadge", image = "common/gui/expert_mark.png", x = 373, y = 178,
                     scale = 3 },
        YoltText { name = "txtPreviousScoreComparison", x = 270, y = 238, w = 260, h = 42,
                   label = "", font = { kFont, 15, kBrown }, flags = kPushButtonAlignment },
        servedLabel, served, angryLabel, angry, sentLabel, sent, goalLabel, goal,
        expertLabel, expert,
        totalLabel, total, totalCents,
        YoltText { name = "txtTips", x = 120, y = 400, w = 560, h = 54, label = "",
                   font = { kFont, 16, kBrown }, flags = kPushButtonAlignment },
        YoltButton { name = "btnRetry", x = 190, y = 456, graphics = buttonArt,
                     label = "btn_retry", font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     close = true, command = function() RetryLevel() end },
        YoltButton { name = "btnContinue", x = 430, y = 456, graphics = buttonArt,
                     label = "btn_continue", font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     close = true },
    },
}
