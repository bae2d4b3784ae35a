-- How to play, the basics: Jade on the left and the four steps of a spa day beside her.
-- A page is built into the instructions' "ContentWindow" (680 x 384).
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local kGold = Color(176, 122, 40)

local steps = { "howto_basics_1", "howto_basics_2", "howto_basics_3", "howto_basics_4" }

local page = {
    Bitmap { name = "jade", image = "common/screens/stats/jade_agree.png", alpha = true,
             x = 0, y = 90 },
}
for i = 1, 4 do
    local y = (i - 1) * 94 + 4
    table.insert(page, Text { name = "step" .. i, x = 190, y = y, w = 40, h = 40,
                              label = "#" .. i, font = { kFont, 30, kGold },
                              flags = kHAlignLeft + kVAlignTop })
    table.insert(page, Text { name = "text" .. i, x = 230, y = y + 4, w = 440, h = 86,
                              label = steps[i], font = { kFont, 19, kBrown },
                              flags = kHAlignLeft + kVAlignTop })
end
MakeDialog(page)
