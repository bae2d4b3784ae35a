-- How to play, the pastimes between spa days: the four buttons of the map's side bar, in
-- its order (the wardrobe, the Mixer, the meditation and the sandalwood grove), each with
-- its button picture, its name and what the player does there, one under the other.
-- A page is built into the instructions' "ContentWindow" (680 x 384).
local kFont = "fonts/arial_rounded.mvec"
local kBrown = Color(110, 66, 38)
local kGold = Color(176, 122, 40)
local kRowHeight = 82

-- Each pastime: its picture, its name's label and its text's label.
local games = {
    { "common/screens/level_select/minigame_customize.png", "howto_wardrobe_name",
      "howto_wardrobe_text" },
    { "common/screens/level_select/minigame_mixer.png", "howto_mixer_name", "howto_mixer_text" },
    { "common/screens/level_select/minigame_meditation.png", "howto_meditation_name",
      "howto_meditation_text" },
    { "common/screens/level_select/minigame_sandalwood.png", "howto_grove_name", "howto_grove_text" },
}

local page = {
    Text { name = "intro", x = 10, y = 0, w = 660, h = 44, label = "howto_minigames_intro",
           font = { kFont, 18, kBrown }, flags = kPushButtonAlignment },
}
for i = 1, table.getn(games) do
    local game = games[i]
    local y = 50 + (i - 1) * kRowHeight
    -- The button's tile fills the top 64 pixels of its picture.
    table.insert(page, Bitmap { name = "picture" .. i, image = game[1], alpha = true,
                                x = 4, y = y + 4 })
    table.insert(page, Text { name = "name" .. i, x = 96, y = y, w = 576, h = 22,
                              label = game[2], font = { kFont, 18, kGold },
                              flags = kHAlignLeft + kVAlignTop })
    table.insert(page, Text { name = "text" .. i, x = 96, y = y + 22, w = 576, h = 58,
                              label = game[3], font = { kFont, 15, kBrown },
                              flags = kHAlignLeft + kVAlignTop })
end
MakeDialog(page)
