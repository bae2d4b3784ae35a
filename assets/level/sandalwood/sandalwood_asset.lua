-- What the sandalwood grove loads: its picture, the products, the basket, the order
-- icons, the gardener, the sand clock, its sounds and its music.
local pictures = {
    "level/sandalwood/bg", "level/sandalwood/texture/mentor.png",
    "level/sandalwood/texture/shadow", "level/sandalwood/texture/basquet_front",
    "level/sandalwood/texture/basquet_back", "level/sandalwood/texture/command_spark.png",
    "common/crown.png",
    "level/sandalwood/texture/fruit_a", "level/sandalwood/texture/fruit_b",
    "level/sandalwood/texture/leaf_a", "level/sandalwood/texture/leaf_b",
    "level/sandalwood/texture/flower_a", "level/sandalwood/texture/flower_b",
    "level/sandalwood/texture/command_fruit_a", "level/sandalwood/texture/command_fruit_b",
    "level/sandalwood/texture/command_leaf_a", "level/sandalwood/texture/command_leaf_b",
    "level/sandalwood/texture/command_flower_a", "level/sandalwood/texture/command_flower_b",
    "level/sandalwood/texture/command_fruit_a_dark", "level/sandalwood/texture/command_fruit_b_dark",
    "level/sandalwood/texture/command_leaf_a_dark", "level/sandalwood/texture/command_leaf_b_dark",
    "level/sandalwood/texture/command_flower_a_dark",
    "level/sandalwood/texture/command_flower_b_dark",
}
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
