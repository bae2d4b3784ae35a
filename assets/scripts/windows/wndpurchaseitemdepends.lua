-- The shop's pop-up beside something the player cannot buy yet because it needs another
-- purchase first: its name on the wooden band and which purchase has to come before it.
-- The game places the pop-up beside the offer at its top and writes its texts; it is as
-- low as the buying pop-up (240 x 96), so that a neighbour stays partly in view under it.
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    WndPurchaseItemDepends { name = "WndPurchaseItemDepends", x = 0, y = 0, w = 240, h = 96,
        Bitmap { name = "panel", image = "common/screens/purchase/item_panel.png",
                 alpha = true, x = 0, y = 0 },
        Text { name = "txtTitle", x = 10, y = 3, w = 216, h = 22, label = "",
               font = { kFont, 15, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtDescription", x = 12, y = 28, w = 212, h = 56, label = "",
               font = { kFont, 13, Color(168, 64, 40) }, flags = kPushButtonAlignment },
    },
}
