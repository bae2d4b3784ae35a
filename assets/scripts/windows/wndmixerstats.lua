-- The Mixer's results, over the workshop: the headline, the bottles filled and the
-- treatments they gave the spa's shelf, one picture and count per kind the player's
-- progress allows (the window lays them out), the mentor when the tier names one. The
-- game fills the named windows ("WndEndOfGameStats", of type WndMixerStats, and its
-- children). "Play again" starts the game over; "Continue" ends it.
-- Every round of the Mixer ends with the same rank, so the headline
-- ("txtStageCompletion") always reads the text of "you_won", a round's end.
local kBrown = Color(110, 66, 38)
local kCream = Color(255, 252, 240)
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

MakeDialog {
    YoltBitmap { name = "bmpPanel", image = "common/screens/stats/stats_panel.png", x = 90, y = 70 },
    WndMixerStats { name = "WndEndOfGameStats", x = 0, y = 0, w = 800, h = 600,
        Text { name = "txtTitle", x = 110, y = 84, w = 580, h = 40, label = "",
               font = { kFont, 28, kCream }, flags = kPushButtonAlignment },
        -- The counts fill the panel's left part; the mentor (the tier's "mentor" table
        -- places her) stands on its right, clear of them.
        Bitmap { name = "bmpMentor", x = 510, y = 196 },
        Text { name = "txtStageCompletion", x = 110, y = 140, w = 400, h = 50, label = "",
               font = { kFont, 30, kBrown }, flags = kPushButtonAlignment },
        Text { name = "lblBottles", x = 140, y = 206, w = 190, h = 40, label = "mixer_stats_bottles",
               font = { kFont, 22, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        Bitmap { name = "bmpBottle", image = "level/mixer/texture/bottle.png", x = 340, y = 198 },
        Text { name = "txtWheels", x = 386, y = 206, w = 60, h = 40, label = "",
               font = { kFont, 26, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        Text { name = "lblTreatments", x = 110, y = 262, w = 400, h = 32,
               label = "mixer_stats_treatments", font = { kFont, 20, kBrown },
               flags = kPushButtonAlignment },
        Bitmap { name = "bmpChocolate", image = "level/mixer/texture/treatment_chocolate.png", x = 160, y = 306 },
        Text { name = "txtTreatmentsChocolate", x = 96, y = 322, w = 60, h = 32, label = "",
               font = { kFont, 22, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Bitmap { name = "bmpAloe", image = "level/mixer/texture/treatment_aloe.png", x = 300, y = 306 },
        Text { name = "txtTreatmentsAloe", x = 236, y = 322, w = 60, h = 32, label = "",
               font = { kFont, 22, kBrown }, flags = kHAlignRight + kVAlignCenter },
        Bitmap { name = "bmpButter", image = "level/mixer/texture/treatment_butter.png", x = 440, y = 306 },
        Text { name = "txtTreatmentsButter", x = 376, y = 322, w = 60, h = 32, label = "",
               font = { kFont, 22, kBrown }, flags = kHAlignRight + kVAlignCenter },
    },
    YoltButton { name = "btnReplay", x = 200, y = 420, graphics = buttonArt,
                 label = "mixer_btn_replay", font = { kFont, 22, Color(255, 255, 255) },
                 close = true, sound = "audio/sfx/sfx_button_press.ogg",
                 rolloversound = "audio/sfx/sfx_button_over.ogg",
                 command = function() ResetMinigame() end },
    YoltButton { name = "btnOk", x = 420, y = 420, graphics = buttonArt,
                 label = "mixer_btn_continue", font = { kFont, 22, Color(255, 255, 255) },
                 close = true, default = true, sound = "audio/sfx/sfx_button_press.ogg",
                 rolloversound = "audio/sfx/sfx_button_over.ogg" },
}
