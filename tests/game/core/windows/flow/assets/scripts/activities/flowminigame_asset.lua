-- What the flow test minigame loads, one asset a step behind the loading bar: its
-- pictures, the sand clock's and its music and, to give the bar a way to go that the eye
-- can follow, every spa's tune and, ten times over, every spa's postcard and results
-- pictures.
local postcards = {}
local results = {}
local tunes = { { "audio/music/music_custom.ogg", "music_type" } }
for spa = 1, 10 do
    table.insert(tunes, { "audio/music/spa" .. spa .. ".ogg", "music_type" })
end
for round = 1, 10 do
    for spa = 1, 10 do
        table.insert(postcards, "common/screens/story/country_spa" .. spa .. ".png")
        table.insert(results, "common/screens/stats/spa" .. spa .. "/agree.png")
        table.insert(results, "common/screens/stats/spa" .. spa .. "/no_agree.png")
    end
end
LoadAssetsFromScript {
    pictures = {
        "common/screens/calm_bg.png",
        "common/screens/story/story_bg.jpg",
        "common/gui/dialog_panel.png",
        "common/gui/button_up.png",
    },
    sandClock = {
        "common/gui/sand_clock",
        "common/gui/sand_clock_color_up",
        "common/gui/sand_clock_color_down",
        "common/gui/sand_clock_mask",
        "common/gui/sand_clock_anim",
    },
    postcards = postcards,
    results = results,
    sounds = tunes,
}
