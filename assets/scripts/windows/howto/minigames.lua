-- How to play, the pastimes between spa days: the sandalwood grove and the meditation,
-- each with its button picture from the map's side bar and what the player does there.
-- A page is built into the instructions' "ContentWindow" (680 x 384).
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local kGold = Color(176, 122, 40)

-- Each pastime: its picture, its name's label and its text's label.
local games = {
    { "common/screens/level_select/minigame_sandalwood.png", "howto_grove_name", "howto_grove_text" },
    { "common/screens/level_select/minigame_meditation.png", "howto_meditation_name",
      "howto_meditation_text" },
}

local page = {
    Text { name = "intro", x = 10, y = 0, w = 660, h = 44, label = "howto_minigames_intro",
           font = { kFont, 19, kBrown }, flags = kPushButtonAlignment },
}
for i = 1, table.getn(games) do
    local game = games[i]
    local y = 56 + (i - 1) * 164
    table.insert(page, Bitmap { name = "picture" .. i, image = game[1], alpha = true,
                                x = 10, y = y + 8 })
    table.insert(page, Text { name = "name" .. i, x = 92, y = y, w = 580, h = 30,
                              label = game[2], font = { kFont, 22, kGold },
                              flags = kHAlignLeft + kVAlignTop })
    table.insert(page, Text { name = "text" .. i, x = 92, y = y + 32, w = 580, h = 124,
                              label = game[3], font = { kFont, 18, kBrown },
                              flags = kHAlignLeft + kVAlignTop })
end
MakeDialog(page)
