-- The shop's question before a purchase, over the room: buy it (Yes pays and the room
-- changes at once) or not (No, which reads "Not now"). The game changes the question
-- into "you cannot afford it" and leaves only No when the cash does not reach the price,
-- and asks "hire her?" for a helper: the title, which the game leaves as it is, names
-- the savings the answer is about and asks nothing, so that it reads right over both.
-- The game puts a lone No at half the dialog's width less a quarter of the button's
-- (180): the dialog is 710 wide, not the screen's 800, so that No's left edge comes to
-- 355 - 45 = 310 and its middle to 400, under the panel's middle. A veil of shade lies
-- over the whole screen under the dialog, so that the room steps back behind it. The
-- offer's pop-up, which the click came from, closes as the question opens: the question
-- is about that same offer, and the pop-up's card would only peek out around the panel
-- (a tall offer's above it, one at the side beside it). The offer stays selected, in its
-- offered look, so Yes buys it; No closes the question as before.
local kBrown = Color(110, 66, 38)
local kFont = "fonts/arial_rounded.mvec"
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }

MakeDialog {
    Bitmap { name = "veil", image = "common/gui/dialog_veil.png", alpha = true, x = 0, y = 0 },
    WndPurchaseConfirm { name = "WndPurchaseConfirm", x = 0, y = 0, w = 710, h = 600,
        Bitmap { name = "panel", image = "common/gui/dialog_panel.png", alpha = true,
                 x = 170, y = 180 },
        Text { name = "txtTitle", x = 190, y = 198, w = 420, h = 40,
               label = "purchase_confirm_title",
               font = { kFont, 26, Color(255, 252, 240) }, flags = kPushButtonAlignment },
        Text { name = "txtDescription", x = 200, y = 246, w = 400, h = 64,
               label = "purchase_confirm",
               font = { kFont, 20, kBrown }, flags = kPushButtonAlignment },
        YoltButton { name = "btnYes", x = 205, y = 322, graphics = buttonArt,
                     label = "purchase_yes", font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     close = true, command = function() PurchaseSelectedItem() end },
        YoltButton { name = "btnNo", x = 415, y = 322, graphics = buttonArt,
                     label = "purchase_no", font = { kFont, 22, Color(255, 255, 255) },
                     sound = "audio/sfx/sfx_button_press.ogg",
                     rolloversound = "audio/sfx/sfx_button_over.ogg",
                     close = true, command = function() DestroyPurchasePopUpWindow() end },
    },
}
DestroyPurchasePopUpWindow()
