-- How to play, the guests: a button per kind of guest; while the pointer rests on one,
-- her card shows on the right (the cards are the children of "CustomerRollOvers", which
-- the instructions hide as the page opens).
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local buttonArt = { "common/gui/button_up.png", "common/gui/button_over.png",
                    "common/gui/button_down.png" }
-- Each guest: her button's and card's name, the button's label and the card's text.
local guests = {
    { "businesswoman", "howto_name_businesswoman", "howto_guest_businesswoman" },
    { "grandma", "howto_name_grandma", "howto_guest_grandma" },
    { "hippiegirl", "howto_name_hippiegirl", "howto_guest_hippiegirl" },
    { "muscleboy", "howto_name_muscleboy", "howto_guest_muscleboy" },
}

local page = {
    Text { name = "intro", x = 10, y = 0, w = 660, h = 40, label = "howto_guests_intro",
           font = { kFont, 20, kBrown }, flags = kPushButtonAlignment },
    Text { name = "hint", x = 10, y = 330, w = 660, h = 50, label = "howto_guests_hint",
           font = { kFont, 18, kBrown }, flags = kPushButtonAlignment },
}
local cards = { name = "CustomerRollOvers", x = 260, y = 60, w = 400, h = 260 }
for i = 1, table.getn(guests) do
    local guest = guests[i]
    local card = "roll_" .. guest[1]
    table.insert(page, YoltButton {
        name = "btn_" .. guest[1], x = 20, y = 50 + (i - 1) * 66, scale = 0.9,
        graphics = buttonArt,
        label = guest[2], font = { kFont, 20, Color(255, 255, 255) },
        rolloversound = "audio/sfx/sfx_button_over.ogg",
        rollOverCommand = function() EnableWindow(card, true) end,
        rollOutCommand = function() EnableWindow(card, false) end })
    table.insert(cards, Window { name = card, x = 0, y = 40, w = 380, h = 150,
        Bitmap { name = "card", image = "common/gui/howto_card.png", alpha = true, x = 0, y = 0 },
        Text { name = "text", x = 30, y = 30, w = 320, h = 100, label = guest[3],
               font = { kFont, 19, kBrown }, flags = kHAlignLeft + kVAlignCenter } })
end
table.insert(page, Window(cards))
MakeDialog(page)
