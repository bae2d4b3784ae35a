-- The shop's pop-up beside something the player cannot buy yet because it needs another
-- purchase first: its name on the wooden band and which purchase has to come before it.
-- The game places the pop-up and writes its texts.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"

MakeDialog {
    WndPurchaseItemDepends { name = "WndPurchaseItemDepends", x = 0, y = 0, w = 240, h = 150,
        Bitmap { name = "panel", image = "common/screens/purchase/item_panel.png",
                 alpha = true, x = 0, y = 0 },
        Text { name = "txtTitle", x = 12, y = 5, w = 212, h = 28, label = "",
               font = { kFont, 17, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtDescription", x = 16, y = 40, w = 204, h = 96, label = "",
               font = { kFont, 14, Color(168, 64, 40) }, flags = kPushButtonAlignment },
    },
}
