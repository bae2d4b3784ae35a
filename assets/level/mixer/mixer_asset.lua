-- What the Mixer loads at every tier: its pictures (named as the code and the scripts ask
-- for them), the sand clock's (minigames do not load the spas' common list), the tutorial
-- arrow, its sounds and its music.
local kTexture = "level/mixer/texture/"
local pictures = {}
for _, name in ipairs {
    "background", "wheel", "wheel_jar", "wheel_jar_correct", "wheel_paint_empty",
    "wheel_paint_full", "spoon", "spoon_content", "ingredient_jar", "ingredient_paint",
    "mixtool_jar", "mixtool_paint", "bottle", "bottle_content", "belt_tile", "slide",
    "band_frame", "mentor",
} do
    table.insert(pictures, kTexture .. name .. ".png")
end
table.insert(pictures, "common/stations/overlays/arrow_upgrade.png")

local sounds = { { "audio/music/spa2.ogg", "music_type" } }
for _, name in ipairs {
    "mixing_new_ingredient", "mixing_take_ingredient", "mixing_in_machine_success",
    "mixing_in_machine_fail", "table_resets", "mixing_in_casserole", "mixing_machine_sound",
} do
    table.insert(sounds, { "audio/sfx/mixing/" .. name .. ".ogg", "sfx_type" })
end

LoadAssetsFromScript {
    pictures = pictures,
    sandClock = {
        "common/gui/sand_clock",
        "common/gui/sand_clock_color_up",
        "common/gui/sand_clock_color_down",
        "common/gui/sand_clock_mask",
        "common/gui/sand_clock_anim",
    },
    sounds = sounds,
}
