-- The shop's pop-up beside a station, decoration or worker the player can buy, run
-- into the top window while the pointer rests on it: the purchase's name on the wooden
-- band, what it brings, and at the foot the player's cash and the price side by side.
-- The game places the pop-up beside the offer at its top and writes its texts; the card
-- is low (240 x 96), so that an offer standing beside this one stays partly in view
-- under it and the pointer can reach it there.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    WndPurchaseItem { name = "WndPurchaseItem", x = 0, y = 0, w = 240, h = 96,
        Bitmap { name = "panel", image = "common/screens/purchase/item_panel.png",
                 alpha = true, x = 0, y = 0 },
        Text { name = "txtTitle", x = 10, y = 3, w = 216, h = 22, label = "",
               font = { kFont, 15, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtDescription", x = 12, y = 27, w = 212, h = 41, label = "",
               font = { kFont, 12, kBrown }, flags = kPushButtonAlignment },
        Text { name = "txtDisposablaCash", x = 14, y = 71, w = 100, h = 16, label = "",
               font = { kFont, 12, kBrown }, flags = kHAlignLeft + kVAlignCenter },
        Text { name = "txtCost", x = 116, y = 70, w = 106, h = 18, label = "",
               font = { kFont, 13, Color(168, 64, 40) }, flags = kHAlignRight + kVAlignCenter },
    },
}
