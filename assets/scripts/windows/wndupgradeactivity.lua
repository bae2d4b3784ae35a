-- The shop between days: the bar across the top of the room (its picture is drawn by the
-- purchase mode) with the player's cash on its cream inlay beside the purse, the shop's
-- name in the middle and the Finish button on the right, which closes the shop and lets
-- the day begin. The game writes the cash ("txtCash"); "bgm" is the shop's music.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    WndUpgradeActivity { name = "WndUpgradeActivity", x = 0, y = 0, w = 800, h = 56,
                         bgm = "audio/music/music_purchase.ogg",
        Text { name = "txtCash", x = 60, y = 12, w = 166, h = 32, label = "",
               font = { kFont, 20, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        Text { name = "txtShopTitle", x = 330, y = 10, w = 140, h = 36, label = "purchase_title",
               font = { kFont, 22, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        YoltButton { name = "btnFinish", x = 652, y = 11,
                     graphics = { "common/gui/button_up.png", "common/gui/button_over.png",
                                  "common/gui/button_down.png" },
                     positionMatrix = { x = 0, y = 0, scaleX = 0.75, scaleY = 0.6 },
                     w = 135, h = 34, label = "purchase_finish",
                     -- The label shrinks with the button: 28 shows as about 17 high.
                     font = { kFont, 28, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     command = function() DestroyUpgradeWindow() end },
    },
}
