-- The shop's pop-up beside a station, decoration or worker the player can buy, run
-- into the top window while the pointer rests on it: the purchase's name on the wooden
-- band, what it brings, and at the foot the player's cash and the price. The game
-- places the pop-up and writes its texts.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    WndPurchaseItem { name = "WndPurchaseItem", x = 0, y = 0, w = 240, h = 150,
        Bitmap { name = "panel", image = "common/screens/purchase/item_panel.png",
                 alpha = true, x = 0, y = 0 },
        Text { name = "txtTitle", x = 12, y = 5, w = 212, h = 28, label = "",
               font = { kFont, 17, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtDescription", x = 16, y = 40, w = 204, h = 56, label = "",
               font = { kFont, 13, kBrown }, flags = kPushButtonAlignment },
        Text { name = "txtDisposablaCash", x = 16, y = 104, w = 204, h = 16, label = "",
               font = { kFont, 13, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        Text { name = "txtCost", x = 16, y = 121, w = 204, h = 18, label = "",
               font = { kFont, 15, Color(168, 64, 40) }, flags = kHAlignLeft + kVAlignCenter },
    },
}
