-- What the sandalwood grove loads: its picture, the products, the basket, the order
-- icons, the gardener, the sand clock, its sounds and its music.
local pictures = { "level/sandalwood/bg", "level/sandalwood/texture/mentor.png",
                   "level/sandalwood/texture/shadow", "level/sandalwood/texture/basquet_front",
                   "level/sandalwood/texture/basquet_back", "common/crown.png" }
local kinds = { "fruit", "leaf", "flower" }
local variants = { "a", "b" }
for k = 1, 3 do
    for v = 1, 2 do
        local name = kinds[k] .. "_" .. variants[v]
        table.insert(pictures, "level/sandalwood/texture/" .. name)
        table.insert(pictures, "level/sandalwood/texture/command_" .. name)
        table.insert(pictures, "level/sandalwood/texture/command_" .. name .. "_dark")
    end
end
LoadAssetsFromScript {
    pictures = pictures,
    animations = { "level/sandalwood/texture/gardenerjade" },
    sandClock = {
        "common/gui/sand_clock",
        "common/gui/sand_clock_color_up",
        "common/gui/sand_clock_color_down",
        "common/gui/sand_clock_mask",
        "common/gui/sand_clock_anim",
    },
    sounds = {
        { "audio/music/spa3.ogg", "music_type" },
        { "audio/sfx/sandalwood/sand_catch_right.ogg", "sfx_type" },
        { "audio/sfx/sandalwood/sand_catch_wrong.ogg", "sfx_type" },
        { "audio/sfx/sandalwood/sand_combo_resets.ogg", "sfx_type" },
    },
}
